// Reads the few TrueType tables the PDF font dictionary needs (head, hhea, hmtx, cmap,
// OS/2, post) without ever reading outside the font file's bytes.
#pragma once

#include "base/Bytes.h"

#include <array>
#include <cstdint>

struct TTrueTypeMetrics {
    std::array<std::int32_t, 256> Widths{};  // thousandths of the em per WinAnsi code
    std::int32_t Ascent = 0;
    std::int32_t Descent = 0;
    std::int32_t CapHeight = 0;
    std::array<std::int32_t, 4> BBox{};
    double ItalicAngle = 0;
};

// True when the data is longer than 12 bytes and starts with the TrueType outline signature 00 01 00 00.
bool IsPlainTrueType(const TBytes& Data);

// Throws EUserError "Unvollständige TrueType-Schrift" for missing tables or damaged data and
// "TrueType-Schrift ohne Unicode-cmap (Format 4)" without a Windows Unicode BMP format-4 cmap.
TTrueTypeMetrics ParseTrueType(const TBytes& Data);

// Font units as thousandths of the em, rounded to the nearest integer, halves to even.
std::int32_t ToThousandths(std::int32_t Value, std::uint16_t UnitsPerEm);
