// Builds small synthetic TrueType files with chosen metrics, cmap and tables, so font
// parsing and text measuring can be tested with exact numbers.
#pragma once

#include "base/Bytes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct TTestFontSpec {
    std::uint16_t UnitsPerEm = 1000;
    std::int16_t Ascent = 800;
    std::int16_t Descent = -200;
    std::array<std::int16_t, 4> BBox{-100, -200, 1000, 900};
    std::uint16_t MissingWidth = 300;                        // advance of glyph 0
    std::vector<std::pair<char32_t, std::uint16_t>> Glyphs;  // character and advance, glyph i + 1
    int NumberOfHMetrics = -1;                               // -1: one metric per glyph
    std::uint16_t CmapPlatform = 3;
    std::uint16_t CmapEncoding = 1;
    std::uint16_t CmapFormat = 4;  // 4, or 12 for one group per glyph
    bool UseGlyphIdArray = false;  // map through idRangeOffset instead of idDelta
    int Os2Version = -1;           // -1: no OS/2 table
    std::int16_t CapHeight = 700;
    bool HasPost = false;
    std::int16_t ItalicWhole = 0;
    std::uint16_t ItalicFraction = 0;
    std::set<std::string> Omit;  // table tags left out
};

TBytes BuildTestFont(const TTestFontSpec& spec);

// Every printable ASCII character plus "ä", "ö", "ü", "ß" and "€", each 500 units wide at 1000 units per em.
TTestFontSpec MonospacedSpec();

// Writes the font to a file and returns its path.
std::filesystem::path WriteTestFont(const std::filesystem::path& path, const TBytes& data);
