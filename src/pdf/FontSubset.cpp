/*
 * Builds a standalone TrueType font from selected glyphs of a parsed face. BuildFontSubset
 * renumbers the glyphs and pulls in composite components. It copies each outline through
 * GlyphOutline with the hinting removed and the component references rewritten. It then produces
 * new loca, hmtx, cmap and post tables beside patched copies of head, hhea and maxp. AssembleFont
 * writes the table directory in tag order, pads every table to four bytes and sets the whole-font
 * checksum in head.
 */
#include "pdf/FontSubset.h"

#include "base/UserError.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

// Appends the low 16 bits of v, high byte first, as TrueType stores its integers.
void Put16(TBytes& out, unsigned v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void Put32(TBytes& out, std::uint32_t v)
{
    Put16(out, v >> 16);
    Put16(out, v & 0xFFFF);
}

// Overwrites two bytes already present; at + 1 must lie inside out.
void Set16(TBytes& out, std::size_t at, unsigned v)
{
    out[at] = static_cast<std::uint8_t>(v >> 8);
    out[at + 1] = static_cast<std::uint8_t>(v);
}

void Set32(TBytes& out, std::size_t at, std::uint32_t v)
{
    Set16(out, at, v >> 16);
    Set16(out, at + 2, v & 0xFFFF);
}

// Sums the data as big-endian 32-bit words, with the last word padded with zeros: {1,2,3,4,5}
// gives 0x01020304 + 0x05000000 = 0x06020304. The sum wraps modulo 2^32.
std::uint32_t Checksum(const TBytes& data)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < data.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = word << 8 | (i + k < data.size() ? data[i + k] : 0);
        sum += word;
    }
    return sum;
}

// The binary-search header fields that the table directory and cmap format 4 share: the largest
// power of two not above count, and its exponent.
struct TSearchFields {
    unsigned Range = 1;
    unsigned Selector = 0;
};

// Doubles Range while the result still fits in count: count 7 gives Range 4 and Selector 2, and
// count 1 gives 1 and 0.
TSearchFields SearchFields(unsigned count)
{
    TSearchFields f;
    while (f.Range * 2 <= count) {
        f.Range *= 2;
        ++f.Selector;
    }
    return f;
}

// Copies the table's bytes unchanged; Offset and Length are taken to lie within the face's data.
TBytes CopyTable(const TTrueTypeFace& face, const TTrueTypeTable& table)
{
    return TBytes(face.Data().begin() + table.Offset, face.Data().begin() + table.Offset + table.Length);
}

// Rejects the table when it is shorter than the fields the caller will overwrite.
TBytes CopyTable(const TTrueTypeFace& face, const char* tag, std::size_t minimum)
{
    const TTrueTypeTable& table = face.Tables().at(tag);
    if (table.Length < minimum)
        throw EUserError("Unvollständige TrueType-Schrift");
    return CopyTable(face, table);
}

// A format-4 map with one segment per run of characters whose new glyphs follow each other.
TBytes BuildCmap(std::vector<std::pair<char32_t, std::uint16_t>> chars)
{
    // Format 4 holds only 16-bit codes, and 0xFFFF is kept for the closing segment.
    std::erase_if(chars, [](const auto& c) { return c.first >= 0xFFFF; });
    // Sorting the pairs orders them by code, then by glyph, so a code listed twice meets its
    // lowest glyph first.
    std::sort(chars.begin(), chars.end());
    struct TSegment {
        unsigned Start, End, Glyph;
    };
    std::vector<TSegment> segments;
    for (const auto& [code, glyph] : chars) {
        // A code extends the last segment when it is the next code and its glyph is the next
        // glyph; a repeat of the last code is dropped, and any other code starts a new segment.
        // Example: (0x41,3), (0x42,4), (0x44,5) give the segment 0x41-0x42 from glyph 3 and the
        // segment 0x44 from glyph 5.
        if (!segments.empty() && segments.back().End + 1 == code &&
            segments.back().Glyph + (code - segments.back().Start) == glyph)
            segments.back().End = code;
        else if (segments.empty() || segments.back().End != code)
            segments.push_back({static_cast<unsigned>(code), static_cast<unsigned>(code), glyph});
    }
    // The closing 0xFFFF segment always comes last.
    segments.push_back({0xFFFF, 0xFFFF, 0});

    // With the three segments of the example, Range is 2 and Selector 1, so searchRange is 4,
    // entrySelector 1 and rangeShift 2.
    const unsigned segCount = static_cast<unsigned>(segments.size());
    const TSearchFields search = SearchFields(segCount);
    TBytes sub;
    Put16(sub, 4);
    // The subtable length is the 14-byte header, the two-byte pad after the end codes, and four
    // arrays of 2 * segCount bytes.
    Put16(sub, 16 + 8 * segCount);
    // The language is 0, and the search fields count in bytes, hence the doubling.
    Put16(sub, 0);
    Put16(sub, 2 * segCount);
    Put16(sub, 2 * search.Range);
    Put16(sub, search.Selector);
    Put16(sub, 2 * segCount - 2 * search.Range);
    for (const TSegment& s : segments)
        Put16(sub, s.End);
    // This is the reserved pad between the end codes and the start codes.
    Put16(sub, 0);
    for (const TSegment& s : segments)
        Put16(sub, s.Start);
    for (const TSegment& s : segments)
        Put16(sub, s.Start == 0xFFFF ? 1 : (s.Glyph - s.Start) & 0xFFFF);
    // Zero idRangeOffsets make each segment map by its delta alone, with no glyph array.
    for (std::size_t i = 0; i < segments.size(); ++i)
        Put16(sub, 0);

    TBytes cmap;
    // The cmap header holds version 0 and one encoding record, for platform 3, encoding 1, whose
    // subtable starts right after it at byte 12.
    Put16(cmap, 0);
    Put16(cmap, 1);
    Put16(cmap, 3);
    Put16(cmap, 1);
    Put32(cmap, 12);
    cmap.insert(cmap.end(), sub.begin(), sub.end());
    return cmap;
}

// Version 3 of post: metrics only, no glyph names.
TBytes BuildPost(const TTrueTypeFace& face)
{
    // Without a source post table of at least 32 bytes, every field except the version stays zero.
    TBytes post(32, 0);
    if (auto it = face.Tables().find("post"); it != face.Tables().end() && it->second.Length >= 32)
        post = TBytes(face.Data().begin() + it->second.Offset, face.Data().begin() + it->second.Offset + 32);
    // Writing version 3.0 over the copied header drops any glyph-name data the source had.
    Set32(post, 0, 0x00030000);
    return post;
}

// Reads a big-endian 16-bit value; at + 1 must lie inside data.
unsigned Get16(const TBytes& data, std::size_t at)
{
    return static_cast<unsigned>(data[at]) << 8 | data[at + 1];
}

// A glyph's outline without its hinting instructions. PDF viewers rasterise outlines themselves;
// the instructions and the programs they call were most of a subset's bytes. A glyph whose
// lengths do not add up is kept as it is.
TBytes GlyphOutline(const TTrueTypeFace& face, std::uint16_t glyph)
{
    const TTrueTypeTable range = face.GlyphRange(glyph);
    TBytes data(face.Data().begin() + range.Offset, face.Data().begin() + range.Offset + range.Length);
    // Bytes shorter than the 10-byte glyph header are returned without being parsed.
    if (data.size() < 10)
        return data;
    // The first field is the signed contour count; a negative count marks a composite glyph.
    const auto contours = static_cast<std::int16_t>(Get16(data, 0));
    if (contours >= 0) {
        // The instruction length follows the header and one two-byte end point per contour, so 3
        // contours put it at byte 16.
        const std::size_t lengthAt = 10 + 2 * static_cast<std::size_t>(contours);
        if (lengthAt + 2 > data.size() || lengthAt + 2 + Get16(data, lengthAt) > data.size())
            return data;
        // Removes the instructions and records their length as 0; the outline data after them
        // moves up.
        data.erase(data.begin() + lengthAt + 2, data.begin() + lengthAt + 2 + Get16(data, lengthAt));
        Set16(data, lengthAt, 0);
        return data;
    }
    // Composite: every component record loses the instructions flag, and what follows the
    // last record (the instructions) is cut off.
    constexpr unsigned kArgsAreWords = 0x0001, kHaveScale = 0x0008, kHaveXYScale = 0x0040, kHaveTwoByTwo = 0x0080,
                       kHaveInstructions = 0x0100;
    // Here at is used as the offset of a component's glyph number, with that component's flags in
    // the two bytes before it.
    std::size_t end = 0;
    for (const auto& [component, at] : face.Components(glyph)) {
        const unsigned flags = Get16(data, at - 2);
        Set16(data, at - 2, flags & ~kHaveInstructions);
        // A record ends after the glyph number, two or four bytes of arguments and zero, two, four
        // or eight bytes of transform; end keeps the end of the last record.
        end = at + 2 + ((flags & kArgsAreWords) ? 4 : 2) +
              ((flags & kHaveScale)      ? 2
               : (flags & kHaveXYScale)  ? 4
               : (flags & kHaveTwoByTwo) ? 8
                                         : 0);
    }
    // With no components, or an end beyond the data, the bytes keep their length and only the
    // flags are cleared.
    if (end > 0 && end <= data.size())
        data.resize(end);
    return data;
}

TBytes AssembleFont(const std::map<std::string, TBytes>& tables)
{
    // Example: 9 tables give Range 8, so searchRange is 128, entrySelector 3 and rangeShift 16.
    const unsigned numTables = static_cast<unsigned>(tables.size());
    const TSearchFields search = SearchFields(numTables);
    TBytes font;
    Put32(font, 0x00010000);
    Put16(font, numTables);
    Put16(font, 16 * search.Range);
    Put16(font, search.Selector);
    Put16(font, 16 * numTables - 16 * search.Range);
    // Table data starts after the 12-byte header and one 16-byte record per table; each offset
    // then advances by the table's length rounded up to four.
    std::size_t offset = 12 + 16 * tables.size();
    std::size_t headAt = 0;
    // The map iterates in the tags' byte order, and the directory needs that sorted order. Each
    // record keeps the unpadded length, while the checksum already counts the zero padding.
    for (const auto& [tag, data] : tables) {
        font.insert(font.end(), tag.begin(), tag.end());
        Put32(font, Checksum(data));
        Put32(font, static_cast<std::uint32_t>(offset));
        Put32(font, static_cast<std::uint32_t>(data.size()));
        if (tag == "head")
            headAt = offset;
        offset += (data.size() + 3) & ~std::size_t(3);
    }
    for (const auto& [tag, data] : tables) {
        font.insert(font.end(), data.begin(), data.end());
        // Padding each table to four bytes keeps the data in step with the offsets computed above.
        font.resize((font.size() + 3) & ~std::size_t(3), 0);
    }
    // checkSumAdjustment in head is set so that the whole file sums to 0xB1B0AFBA; this needs the
    // field to be zero when the sum is taken, which BuildFontSubset ensures.
    Set32(font, headAt + 8, 0xB1B0AFBA - Checksum(font));
    return font;
}

}  // namespace

TBytes BuildFontSubset(const TTrueTypeFace& face, const std::vector<std::uint16_t>& usedGlyphs,
                       const std::vector<std::pair<char32_t, std::uint16_t>>& characters)
{
    // An empty selection still yields a font that holds glyph 0.
    std::vector<std::uint16_t> glyphs = usedGlyphs.empty() ? std::vector<std::uint16_t>{0} : usedGlyphs;
    // emplace keeps the first position of a source glyph listed twice, so components point at its
    // first copy.
    std::map<std::uint16_t, std::uint16_t> newIndex;
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        newIndex.emplace(glyphs[i], static_cast<std::uint16_t>(i));
    // Components may be composite themselves; the growing list visits them too.
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        for (const auto& [component, at] : face.Components(glyphs[i]))
            if (newIndex.emplace(component, static_cast<std::uint16_t>(glyphs.size())).second) {
                // Glyph numbers must fit in 16 bits, so the list stops at 65535 glyphs.
                if (glyphs.size() >= 0xFFFF)
                    throw EUserError("Unvollständige TrueType-Schrift");
                // A component not seen before takes the next free number, after every glyph listed
                // so far, and the outer loop later visits its own components.
                glyphs.push_back(component);
            }

    TBytes glyf, loca, hmtx;
    // loca gets 32-bit offsets, one per glyph plus a final end offset.
    for (std::uint16_t source : glyphs) {
        Put32(loca, static_cast<std::uint32_t>(glyf.size()));
        const std::size_t start = glyf.size();
        const TBytes outline = GlyphOutline(face, source);
        glyf.insert(glyf.end(), outline.begin(), outline.end());
        // Rewrites each component's glyph number in the copied bytes to its subset number; the
        // offsets still match because GlyphOutline only clears flags and cuts the tail of
        // composites.
        for (const auto& [component, at] : face.Components(source))
            Set16(glyf, start + at, newIndex.at(component));
        // Each outline is padded to four bytes, so every loca offset stays aligned.
        glyf.resize((glyf.size() + 3) & ~std::size_t(3), 0);
        // There is one full metric per glyph, so numberOfHMetrics below equals the glyph count; a
        // negative bearing is stored in two's complement.
        Put16(hmtx, face.AdvanceUnits(source));
        Put16(hmtx, static_cast<std::uint16_t>(face.LeftSideBearing(source)));
    }
    Put32(loca, static_cast<std::uint32_t>(glyf.size()));

    std::map<std::string, TBytes> tables;
    // The minimum lengths cover the fields overwritten below: head up to byte 52, hhea up to 36
    // and maxp up to 6.
    TBytes head = CopyTable(face, "head", 54);
    // checkSumAdjustment is zeroed so that AssembleFont can compute it over the new font.
    Set32(head, 8, 0);
    // indexToLocFormat 1 selects the 32-bit loca written above.
    Set16(head, 50, 1);
    TBytes hhea = CopyTable(face, "hhea", 36);
    // numberOfHMetrics becomes the glyph count, matching the hmtx written above.
    Set16(hhea, 34, static_cast<unsigned>(glyphs.size()));
    TBytes maxp = CopyTable(face, "maxp", 6);
    // numGlyphs becomes the subset's glyph count, components included.
    Set16(maxp, 4, static_cast<unsigned>(glyphs.size()));
    if (maxp.size() >= 28)
        Set16(maxp, 26, 0);  // maxSizeOfInstructions
    tables["head"] = std::move(head);
    tables["hhea"] = std::move(hhea);
    tables["maxp"] = std::move(maxp);
    tables["hmtx"] = std::move(hmtx);
    tables["loca"] = std::move(loca);
    tables["glyf"] = std::move(glyf);
    // cmap and post are built afresh rather than copied from the face.
    tables["cmap"] = BuildCmap(characters);
    tables["post"] = BuildPost(face);
    // Without glyph instructions the hinting programs (cvt, fpgm, prep) have nothing to serve.
    if (auto it = face.Tables().find("OS/2"); it != face.Tables().end())
        tables["OS/2"] = CopyTable(face, it->second);
    return AssembleFont(tables);
}
