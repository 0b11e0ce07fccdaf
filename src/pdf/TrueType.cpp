/*
 * Parses a TrueType file held in a shared byte buffer. The constructor records the table directory
 * in FTables, requires seven core tables, reads the font-wide metrics scaled to thousandths of the
 * em, and then locates the Unicode cmap subtables and the PostScript name. Every read goes through
 * U16/U32, which call Require, so any offset outside the buffer throws EUserError instead of
 * reading past it. Glyph lookups use the stored cmap offsets. Widths, outlines and composite
 * components use the hmtx, loca and glyf tables.
 */
#include "pdf/TrueType.h"

#include "base/UserError.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Shared by every failure caused by missing tables or damaged data.
const char kIncompleteFont[] = "Unvollständige TrueType-Schrift";

// Composite glyph flags (OpenType glyf table).
constexpr std::uint16_t kArgsAreWords = 0x0001;
// Each transform flag adds bytes after the arguments: one scale adds 2, separate x and y scales
// add 4, and a 2×2 matrix adds 8. kMoreComponents says another component record follows.
constexpr std::uint16_t kHaveScale = 0x0008;
constexpr std::uint16_t kMoreComponents = 0x0020;
constexpr std::uint16_t kHaveXYScale = 0x0040;
constexpr std::uint16_t kHaveTwoByTwo = 0x0080;

}  // namespace

// Only the length and the four signature bytes are checked. The constructor validates the rest.
bool IsPlainTrueType(const TBytes& data)
{
    return data.size() > 12 && data[0] == 0 && data[1] == 1 && data[2] == 0 && data[3] == 0;
}

// The product is formed in 64 bits so value*1000 cannot overflow. Rounding is done on the
// magnitude and the sign restored afterwards, so negative values round symmetrically. For example,
// 3 units at 2000 per em gives quotient 1 with twice the remainder equal to 2000, an exact half
// with an odd quotient, so the result is 2. unitsPerEm must be nonzero.
std::int32_t ToThousandths(std::int32_t value, std::uint16_t unitsPerEm)
{
    const std::int64_t scaled = static_cast<std::int64_t>(value) * 1000;
    const std::int64_t magnitude = std::llabs(scaled);
    std::int64_t quotient = magnitude / unitsPerEm;
    const std::int64_t twiceRemainder = 2 * (magnitude % unitsPerEm);
    if (twiceRemainder > unitsPerEm || (twiceRemainder == unitsPerEm && quotient % 2 == 1))
        ++quotient;
    return static_cast<std::int32_t>(scaled < 0 ? -quotient : quotient);
}

TTrueTypeFace::TTrueTypeFace(std::shared_ptr<const TBytes> data) : FData(std::move(data))
{
    const unsigned numTables = U16(4);
    for (unsigned i = 0; i < numTables; ++i) {
        // Directory records are 16 bytes each from offset 12: tag, checksum, offset at +8, length
        // at +12. A repeated tag overwrites the earlier record.
        const std::uint64_t record = 12 + 16ull * i;
        Require(record, 16);
        const std::string tag(reinterpret_cast<const char*>(&(*FData)[record]), 4);
        const TTrueTypeTable table{U32(record + 8), U32(record + 12)};
        Require(table.Offset, table.Length);
        FTables[tag] = table;
    }
    // Table throws for a missing tag, so this loop rejects fonts lacking any required table before
    // any of them is read.
    for (const char* tag : {"head", "hhea", "hmtx", "cmap", "maxp", "loca", "glyf"})
        Table(tag);

    const std::uint64_t head = Table("head").Offset;
    // Offset 18 holds unitsPerEm. Zero is rejected because ToThousandths divides by it.
    FUnitsPerEm = U16(head + 18);
    if (FUnitsPerEm == 0)
        throw EUserError(kIncompleteFont);
    // xMin, yMin, xMax and yMax start at head+36.
    for (int i = 0; i < 4; ++i)
        BBox[i] = ToThousandths(S16(head + 36 + 2 * i), FUnitsPerEm);
    // indexToLocFormat: nonzero means loca holds 32-bit offsets, zero means 16-bit halved offsets.
    FLongLoca = S16(head + 50) != 0;

    const std::uint64_t hhea = Table("hhea").Offset;
    Ascent = ToThousandths(S16(hhea + 4), FUnitsPerEm);
    Descent = ToThousandths(S16(hhea + 6), FUnitsPerEm);
    FNumberOfHMetrics = U16(hhea + 34);
    FNumGlyphs = U16(Table("maxp").Offset + 4);
    // At least one long metric is needed so AdvanceUnits always has a last entry to fall back on.
    if (FNumberOfHMetrics == 0 || FNumGlyphs == 0 || FNumberOfHMetrics > FNumGlyphs)
        throw EUserError(kIncompleteFont);
    // hmtx holds numberOfHMetrics 4-byte pairs followed by 2-byte bearings for the remaining
    // glyphs. For example, 100 metrics and 250 glyphs need 400 + 300 = 700 bytes. loca needs
    // numGlyphs+1 entries so that GlyphRange can read the end of the last glyph.
    Require(Table("hmtx").Offset, 4ull * FNumberOfHMetrics + 2ull * (FNumGlyphs - FNumberOfHMetrics));
    if (Table("hmtx").Length < 4ull * FNumberOfHMetrics + 2ull * (FNumGlyphs - FNumberOfHMetrics) ||
        Table("loca").Length < (FLongLoca ? 4ull : 2ull) * (FNumGlyphs + 1ull))
        throw EUserError(kIncompleteFont);

    CapHeight = Ascent;
    // CapHeight falls back to Ascent. Only OS/2 versions above 1 carry sCapHeight at offset 88.
    if (auto os2 = FTables.find("OS/2"); os2 != FTables.end() && U16(os2->second.Offset) > 1)
        CapHeight = ToThousandths(S16(os2->second.Offset + 88), FUnitsPerEm);
    if (auto post = FTables.find("post"); post != FTables.end())
        ItalicAngle = S16(post->second.Offset + 4) + U16(post->second.Offset + 6) / 65536.0;

    FindUnicodeCmap();
    ReadPostScriptName();
}

void TTrueTypeFace::Require(std::uint64_t pos, std::uint64_t count) const
{
    // Written as a subtraction so that pos+count cannot overflow.
    if (pos > FData->size() || FData->size() - pos < count)
        throw EUserError(kIncompleteFont);
}

std::uint16_t TTrueTypeFace::U16(std::uint64_t pos) const
{
    Require(pos, 2);
    const TBytes& d = *FData;
    // TrueType data is big-endian.
    return static_cast<std::uint16_t>(d[pos] << 8 | d[pos + 1]);
}

std::uint32_t TTrueTypeFace::U32(std::uint64_t pos) const
{
    Require(pos, 4);
    const TBytes& d = *FData;
    return static_cast<std::uint32_t>(d[pos]) << 24 | static_cast<std::uint32_t>(d[pos + 1]) << 16 |
           static_cast<std::uint32_t>(d[pos + 2]) << 8 | d[pos + 3];
}

const TTrueTypeTable& TTrueTypeFace::Table(const char* tag) const
{
    const auto it = FTables.find(tag);
    if (it == FTables.end())
        throw EUserError(kIncompleteFont);
    return it->second;
}

void TTrueTypeFace::FindUnicodeCmap()
{
    const std::uint64_t cmap = Table("cmap").Offset;
    const unsigned count = U16(cmap + 2);
    for (unsigned i = 0; i < count; ++i) {
        // Encoding records are 8 bytes from cmap+4. Their subtable offset is relative to the start
        // of the cmap table.
        const std::uint64_t record = cmap + 4 + 8ull * i;
        const unsigned platform = U16(record);
        const unsigned encoding = U16(record + 2);
        // Accepts platform 0 with any encoding, and Windows platform 3 with BMP (1) or
        // full-repertoire (10) encoding.
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode)
            continue;
        const std::uint64_t subtable = cmap + U32(record + 4);
        const unsigned format = U16(subtable);
        // Only the first matching subtable of each format is kept. An offset of 0 means none has
        // been found yet.
        if (format == 4 && FCmap4 == 0) {
            // A format 4 subtable has a 14-byte header and a 2-byte pad, plus four arrays of
            // segCount words, so it needs 16 + 8 × segCount bytes.
            Require(subtable, 16 + 8ull * (U16(subtable + 6) / 2));
            FCmap4 = subtable;
        } else if (format == 12 && FCmap12 == 0) {
            // Format 12 stores its group count at +12 and its 12-byte groups from +16.
            Require(subtable + 16, 12ull * U32(subtable + 12));
            FCmap12 = subtable;
        }
    }
    if (FCmap4 == 0 && FCmap12 == 0)
        throw EUserError("TrueType-Schrift ohne Unicode-cmap (Format 4)");
}

void TTrueTypeFace::ReadPostScriptName()
{
    const auto name = FTables.find("name");
    if (name == FTables.end())
        return;
    try {
        const std::uint64_t table = name->second.Offset;
        // The name header holds the count at +2 and the string storage offset at +4. Records are
        // 12 bytes from +6, with nameID at +6, length at +8 and offset at +10.
        const unsigned count = U16(table + 2);
        const std::uint64_t strings = table + U16(table + 4);
        // The loop stops at the first record whose filtered text is non-empty.
        for (unsigned i = 0; i < count && FPostScriptName.empty(); ++i) {
            const std::uint64_t record = table + 6 + 12ull * i;
            const unsigned platform = U16(record);
            if (U16(record + 6) != 6 || (platform != 1 && platform != 3))
                continue;
            const unsigned length = U16(record + 8);
            const std::uint64_t at = strings + U16(record + 10);
            Require(at, length);
            // Mac names are one byte a character, Windows names UTF-16BE.
            const unsigned step = platform == 3 ? 2 : 1;
            // For Windows names k starts at 1 so that each step reads the low byte of a UTF-16
            // unit. Units with a nonzero high byte are skipped.
            for (unsigned k = step - 1; k < length; k += step) {
                const unsigned char c = (*FData)[at + k];
                if (platform == 3 && (*FData)[at + k - 1] != 0)
                    continue;
                // Keeps printable ASCII without spaces or PDF delimiter characters, so that "Foo
                // Bar" becomes "FooBar", usable as a PDF name.
                if (c > 32 && c < 127 &&
                    std::string_view("[](){}<>/%#").find(static_cast<char>(c)) == std::string_view::npos)
                    FPostScriptName += static_cast<char>(c);
            }
        }
    } catch (const EUserError&) {
        // A damaged name table only costs the name; the document then uses the family name.
        FPostScriptName.clear();
    }
}

std::uint16_t TTrueTypeFace::GlyphOf(char32_t code) const
{
    // Format 12 is preferred because it covers every plane. Format 4 is used only for codes up to
    // 0xFFFF. Any result at or beyond NumGlyphs becomes 0.
    const std::uint16_t glyph = FCmap12 != 0 ? GlyphOfFormat12(code) : code <= 0xFFFF ? GlyphOfFormat4(code) : 0;
    return glyph < FNumGlyphs ? glyph : 0;
}

std::uint16_t TTrueTypeFace::GlyphOfFormat4(char32_t u) const
{
    const std::uint64_t t = FCmap4;
    const unsigned segX2 = U16(t + 6);
    const unsigned segCount = segX2 / 2;
    const std::uint64_t endCodes = t + 14;
    // startCodes begin after the endCodes array and the 2-byte reserved pad.
    const std::uint64_t startCodes = t + 16 + segX2;
    const std::uint64_t idDeltas = startCodes + segX2;
    const std::uint64_t idRangeOffsets = idDeltas + segX2;
    // The segments are sorted by end code: the first whose end is not below u is the candidate.
    unsigned lo = 0, hi = segCount;
    while (lo < hi) {
        const unsigned mid = (lo + hi) / 2;
        if (U16(endCodes + 2ull * mid) < u)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == segCount)
        return 0;
    const unsigned start = U16(startCodes + 2ull * lo);
    if (start > u)
        return 0;
    const unsigned delta = U16(idDeltas + 2ull * lo);
    const std::uint64_t rangePos = idRangeOffsets + 2ull * lo;
    const unsigned rangeOffset = U16(rangePos);
    if (rangeOffset == 0)
        return static_cast<std::uint16_t>((u + delta) & 0xFFFF);
    // A nonzero idRangeOffset is counted in bytes from its own position into the glyph index
    // array. A 0 found there stays 0; any other value gets the delta added.
    const unsigned g = U16(rangePos + rangeOffset + 2ull * (u - start));
    return g == 0 ? 0 : static_cast<std::uint16_t>((g + delta) & 0xFFFF);
}

std::uint16_t TTrueTypeFace::GlyphOfFormat12(char32_t u) const
{
    // Groups hold a start code, an end code and a start glyph. The search needs them sorted and
    // non-overlapping. The glyph is cast to 16 bits, and GlyphOf then range-checks it.
    const std::uint64_t groups = FCmap12 + 16;
    std::uint32_t lo = 0, hi = U32(FCmap12 + 12);
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        const std::uint64_t group = groups + 12ull * mid;
        if (U32(group + 4) < u)
            lo = mid + 1;
        else if (U32(group) > u)
            hi = mid;
        else
            return static_cast<std::uint16_t>(U32(group + 8) + (u - U32(group)));
    }
    return 0;
}

std::uint16_t TTrueTypeFace::AdvanceUnits(std::uint16_t glyph) const
{
    // Glyphs past numberOfHMetrics share the last advance.
    const unsigned metric = glyph < FNumberOfHMetrics ? glyph : FNumberOfHMetrics - 1u;
    return U16(Table("hmtx").Offset + 4ull * metric);
}

std::int16_t TTrueTypeFace::LeftSideBearing(std::uint16_t glyph) const
{
    const std::uint64_t hmtx = Table("hmtx").Offset;
    if (glyph < FNumberOfHMetrics)
        return S16(hmtx + 4ull * glyph + 2);
    // Bearings of those glyphs come from the trailing array of 2-byte values.
    return S16(hmtx + 4ull * FNumberOfHMetrics + 2ull * (glyph - FNumberOfHMetrics));
}

std::int32_t TTrueTypeFace::AdvanceWidth(std::uint16_t glyph) const
{
    return ToThousandths(AdvanceUnits(glyph), FUnitsPerEm);
}

TTrueTypeTable TTrueTypeFace::GlyphRange(std::uint16_t glyph) const
{
    if (glyph >= FNumGlyphs)
        throw EUserError(kIncompleteFont);
    const std::uint64_t loca = Table("loca").Offset;
    const TTrueTypeTable& glyf = Table("glyf");
    // Short loca entries store offset/2, hence the doubling. Equal start and end mean the glyph
    // has no outline.
    const std::uint64_t start = FLongLoca ? U32(loca + 4ull * glyph) : 2ull * U16(loca + 2ull * glyph);
    const std::uint64_t end = FLongLoca ? U32(loca + 4ull * glyph + 4) : 2ull * U16(loca + 2ull * glyph + 2);
    // Offsets are relative to glyf and are checked against its declared length. The returned
    // offset is absolute in the file.
    if (end < start || end > glyf.Length)
        throw EUserError(kIncompleteFont);
    return {static_cast<std::uint32_t>(glyf.Offset + start), static_cast<std::uint32_t>(end - start)};
}

std::vector<std::pair<std::uint16_t, std::uint32_t>> TTrueTypeFace::Components(std::uint16_t glyph) const
{
    std::vector<std::pair<std::uint16_t, std::uint32_t>> parts;
    const TTrueTypeTable range = GlyphRange(glyph);
    // A negative numberOfContours marks a composite. Outlines shorter than the 10-byte header,
    // including empty ones, count as simple.
    if (range.Length < 10 || S16(range.Offset) >= 0)
        return parts;
    std::uint64_t pos = range.Offset + 10;
    const std::uint64_t end = static_cast<std::uint64_t>(range.Offset) + range.Length;
    std::uint16_t flags = 0;
    do {
        // The flags and glyph index of each component must lie inside this glyph's own bytes.
        if (pos + 4 > end)
            throw EUserError(kIncompleteFont);
        flags = U16(pos);
        // The recorded position is that of the glyph index, counted from the outline's first byte.
        parts.emplace_back(U16(pos + 2), static_cast<std::uint32_t>(pos + 2 - range.Offset));
        // The arguments take 4 bytes as words and 2 as bytes, then the transform bytes follow.
        pos += 4 + ((flags & kArgsAreWords) ? 4 : 2);
        if (flags & kHaveScale)
            pos += 2;
        else if (flags & kHaveXYScale)
            pos += 4;
        else if (flags & kHaveTwoByTwo)
            pos += 8;
    } while ((flags & kMoreComponents) && parts.size() < 0xFFFF);
    return parts;
}
