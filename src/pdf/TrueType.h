// Reads a TrueType font file (glyf outlines) for embedding a subset of it: the table directory,
// the metrics of the font descriptor, the Unicode character map, advance widths and glyph
// outlines, without ever reading outside the font file's bytes.
#pragma once

#include "base/Bytes.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct TTrueTypeTable {
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
};

class TTrueTypeFace {
public:
    // Throws EUserError "Unvollständige TrueType-Schrift" for missing tables or damaged data and
    // "TrueType-Schrift ohne Unicode-cmap (Format 4)" without a Unicode character map
    // (format 4, or format 12 for characters beyond the basic plane).
    explicit TTrueTypeFace(std::shared_ptr<const TBytes> data);

    // The glyph of a character, 0 (.notdef) when the font has none.
    std::uint16_t GlyphOf(char32_t code) const;
    // Advance width in font units; glyphs past numberOfHMetrics share the last one.
    std::uint16_t AdvanceUnits(std::uint16_t glyph) const;
    std::int16_t LeftSideBearing(std::uint16_t glyph) const;
    // Thousandths of the em, the unit of PDF widths.
    std::int32_t AdvanceWidth(std::uint16_t glyph) const;
    // The outline bytes of a glyph inside the glyf table (empty for a glyph without outline).
    TTrueTypeTable GlyphRange(std::uint16_t glyph) const;
    // The glyphs a composite glyph is built from, with the byte position of each reference
    // inside the glyph's outline; empty for a simple glyph.
    std::vector<std::pair<std::uint16_t, std::uint32_t>> Components(std::uint16_t glyph) const;

    const TBytes& Data() const { return *FData; }
    const std::map<std::string, TTrueTypeTable>& Tables() const { return FTables; }
    std::uint16_t NumGlyphs() const { return FNumGlyphs; }
    std::uint16_t UnitsPerEm() const { return FUnitsPerEm; }
    // The font's own PostScript name (name ID 6); empty when it has none.
    const std::string& PostScriptName() const { return FPostScriptName; }

    std::int32_t Ascent = 0;
    std::int32_t Descent = 0;
    std::int32_t CapHeight = 0;
    std::array<std::int32_t, 4> BBox{};
    double ItalicAngle = 0;

private:
    std::uint16_t U16(std::uint64_t pos) const;
    std::int16_t S16(std::uint64_t pos) const { return static_cast<std::int16_t>(U16(pos)); }
    std::uint32_t U32(std::uint64_t pos) const;
    void Require(std::uint64_t pos, std::uint64_t count) const;
    const TTrueTypeTable& Table(const char* tag) const;
    void FindUnicodeCmap();
    void ReadPostScriptName();
    std::uint16_t GlyphOfFormat4(char32_t code) const;
    std::uint16_t GlyphOfFormat12(char32_t code) const;

    std::shared_ptr<const TBytes> FData;
    std::map<std::string, TTrueTypeTable> FTables;
    std::uint16_t FUnitsPerEm = 0;
    std::uint16_t FNumGlyphs = 0;
    std::uint16_t FNumberOfHMetrics = 0;
    bool FLongLoca = false;
    std::uint64_t FCmap4 = 0;
    std::uint64_t FCmap12 = 0;
    std::string FPostScriptName;
};

// True when the data is longer than 12 bytes and starts with the TrueType outline signature 00 01 00 00.
bool IsPlainTrueType(const TBytes& data);

// Font units as thousandths of the em, rounded to the nearest integer, halves to even.
std::int32_t ToThousandths(std::int32_t value, std::uint16_t unitsPerEm);
