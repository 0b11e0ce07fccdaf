#include "pdf/TrueType.h"

#include "base/UserError.h"
#include "pdf/PdfText.h"

#include <cstdlib>
#include <cstring>

namespace {

const char kIncompleteFont[] = "Unvollständige TrueType-Schrift";

// Big-endian reads that treat any position outside the data as a damaged font.
class TFontReader {
public:
    explicit TFontReader(const TBytes& data) : FData(data) {}

    std::uint16_t U16(std::uint64_t pos) const
    {
        Require(pos, 2);
        return static_cast<std::uint16_t>(FData[pos] << 8 | FData[pos + 1]);
    }
    std::int16_t S16(std::uint64_t pos) const { return static_cast<std::int16_t>(U16(pos)); }
    std::uint32_t U32(std::uint64_t pos) const
    {
        Require(pos, 4);
        return static_cast<std::uint32_t>(FData[pos]) << 24 | static_cast<std::uint32_t>(FData[pos + 1]) << 16 |
               static_cast<std::uint32_t>(FData[pos + 2]) << 8 | FData[pos + 3];
    }
    bool TagIs(std::uint64_t pos, const char* tag) const
    {
        Require(pos, 4);
        return std::memcmp(&FData[pos], tag, 4) == 0;
    }

private:
    void Require(std::uint64_t pos, std::uint64_t count) const
    {
        if (pos > FData.size() || FData.size() - pos < count)
            throw EUserError(kIncompleteFont);
    }

    const TBytes& FData;
};

struct TTableOffsets {
    std::uint64_t Head = 0, Hhea = 0, Hmtx = 0, Cmap = 0, Os2 = 0, Post = 0;
    bool HasHead = false, HasHhea = false, HasHmtx = false, HasCmap = false, HasOs2 = false, HasPost = false;
};

TTableOffsets ReadTableDirectory(const TFontReader& r)
{
    TTableOffsets t;
    const unsigned numTables = r.U16(4);
    for (unsigned i = 0; i < numTables; ++i) {
        const std::uint64_t record = 12 + 16ull * i;
        const std::uint64_t offset = r.U32(record + 8);
        if (r.TagIs(record, "head")) { t.Head = offset; t.HasHead = true; }
        else if (r.TagIs(record, "hhea")) { t.Hhea = offset; t.HasHhea = true; }
        else if (r.TagIs(record, "hmtx")) { t.Hmtx = offset; t.HasHmtx = true; }
        else if (r.TagIs(record, "cmap")) { t.Cmap = offset; t.HasCmap = true; }
        else if (r.TagIs(record, "OS/2")) { t.Os2 = offset; t.HasOs2 = true; }
        else if (r.TagIs(record, "post")) { t.Post = offset; t.HasPost = true; }
    }
    if (!t.HasHead || !t.HasHhea || !t.HasHmtx || !t.HasCmap)
        throw EUserError(kIncompleteFont);
    return t;
}

// The format-4 subtable of the Windows Unicode BMP encoding record.
std::uint64_t FindUnicodeCmap(const TFontReader& r, std::uint64_t cmap)
{
    const unsigned count = r.U16(cmap + 2);
    for (unsigned i = 0; i < count; ++i) {
        const std::uint64_t record = cmap + 4 + 8ull * i;
        if (r.U16(record) == 3 && r.U16(record + 2) == 1) {
            const std::uint64_t subtable = cmap + r.U32(record + 4);
            if (r.U16(subtable) != 4)
                break;
            return subtable;
        }
    }
    throw EUserError("TrueType-Schrift ohne Unicode-cmap (Format 4)");
}

std::uint16_t GlyphOf(const TFontReader& r, std::uint64_t t, char32_t u)
{
    const unsigned segX2 = r.U16(t + 6);
    const unsigned segCount = segX2 / 2;
    const std::uint64_t endCodes = t + 14;
    const std::uint64_t startCodes = t + 16 + segX2;
    const std::uint64_t idDeltas = startCodes + segX2;
    const std::uint64_t idRangeOffsets = idDeltas + segX2;
    for (unsigned s = 0; s < segCount; ++s) {
        if (r.U16(endCodes + 2ull * s) < u)
            continue;
        const unsigned start = r.U16(startCodes + 2ull * s);
        if (start > u)
            return 0;
        const unsigned delta = r.U16(idDeltas + 2ull * s);
        const std::uint64_t rangePos = idRangeOffsets + 2ull * s;
        const unsigned rangeOffset = r.U16(rangePos);
        if (rangeOffset == 0)
            return static_cast<std::uint16_t>((u + delta) & 0xFFFF);
        const unsigned g = r.U16(rangePos + rangeOffset + 2ull * (u - start));
        return g == 0 ? 0 : static_cast<std::uint16_t>((g + delta) & 0xFFFF);
    }
    return 0;
}

}  // namespace

bool IsPlainTrueType(const TBytes& Data)
{
    return Data.size() > 12 && Data[0] == 0 && Data[1] == 1 && Data[2] == 0 && Data[3] == 0;
}

std::int32_t ToThousandths(std::int32_t Value, std::uint16_t UnitsPerEm)
{
    const std::int64_t scaled = static_cast<std::int64_t>(Value) * 1000;
    const std::int64_t magnitude = std::llabs(scaled);
    std::int64_t quotient = magnitude / UnitsPerEm;
    const std::int64_t twiceRemainder = 2 * (magnitude % UnitsPerEm);
    if (twiceRemainder > UnitsPerEm || (twiceRemainder == UnitsPerEm && quotient % 2 == 1))
        ++quotient;
    return static_cast<std::int32_t>(scaled < 0 ? -quotient : quotient);
}

TTrueTypeMetrics ParseTrueType(const TBytes& Data)
{
    const TFontReader r(Data);
    const TTableOffsets t = ReadTableDirectory(r);
    TTrueTypeMetrics m;

    const std::uint16_t unitsPerEm = r.U16(t.Head + 18);
    if (unitsPerEm == 0)
        throw EUserError(kIncompleteFont);
    for (int i = 0; i < 4; ++i)
        m.BBox[i] = ToThousandths(r.S16(t.Head + 36 + 2 * i), unitsPerEm);

    m.Ascent = ToThousandths(r.S16(t.Hhea + 4), unitsPerEm);
    m.Descent = ToThousandths(r.S16(t.Hhea + 6), unitsPerEm);
    const unsigned numberOfHMetrics = r.U16(t.Hhea + 34);
    if (numberOfHMetrics == 0)
        throw EUserError(kIncompleteFont);

    m.CapHeight = m.Ascent;
    if (t.HasOs2 && r.U16(t.Os2) > 1)
        m.CapHeight = ToThousandths(r.S16(t.Os2 + 88), unitsPerEm);

    if (t.HasPost)
        m.ItalicAngle = r.S16(t.Post + 4) + r.U16(t.Post + 6) / 65536.0;

    const std::uint64_t subtable = FindUnicodeCmap(r, t.Cmap);
    for (int c = 32; c < 256; ++c) {
        const char32_t u = WinAnsiToUnicode(static_cast<unsigned char>(c));
        if (u == 0)
            continue;
        const unsigned glyph = GlyphOf(r, subtable, u);
        const unsigned metric = glyph < numberOfHMetrics ? glyph : numberOfHMetrics - 1;
        m.Widths[c] = ToThousandths(r.U16(t.Hmtx + 4ull * metric), unitsPerEm);
    }
    return m;
}
