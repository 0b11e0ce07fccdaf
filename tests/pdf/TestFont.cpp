/*
 * Builds a minimal TrueType font in memory from a TTestFontSpec, with no outlines and only the
 * metrics and character map the drawing tests read. Glyph 0 is the missing glyph, and
 * spec.Glyphs[i] becomes glyph i + 1 with its character and advance. The tables are filled into a
 * map and serialised in the map's tag order behind a 12-byte offset table and a 16-byte record for
 * each table. The spec can drop tables, choose the cmap layout and skip OS/2 or post, which lets
 * tests build broken or unusual fonts.
 */
#include "TestFont.h"

#include "PdfTestFiles.h"

#include <algorithm>
#include <map>

namespace {

// Appends a value in big-endian order, as every number in the font is stored.
void Put16(TBytes& b, std::uint16_t v)
{
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}

void Put32(TBytes& b, std::uint32_t v)
{
    Put16(b, static_cast<std::uint16_t>(v >> 16));
    Put16(b, static_cast<std::uint16_t>(v));
}

// Overwrites two bytes already present at pos, big-endian, for fields set after the table exists.
void Set16(TBytes& b, std::size_t pos, std::uint16_t v)
{
    b[pos] = static_cast<std::uint8_t>(v >> 8);
    b[pos + 1] = static_cast<std::uint8_t>(v);
}

// Writes a format 12 subtable with each character as its own group, where start and end are both
// the code. Its length is 16 header bytes plus 12 per group, so three characters give 52.
TBytes BuildFormat12(const std::vector<std::pair<char32_t, std::uint16_t>>& codes)
{
    TBytes sub;
    Put16(sub, 12);
    Put16(sub, 0);
    Put32(sub, static_cast<std::uint32_t>(16 + 12 * codes.size()));
    Put32(sub, 0);
    Put32(sub, static_cast<std::uint32_t>(codes.size()));
    for (const auto& [code, glyph] : codes) {
        Put32(sub, code);
        Put32(sub, code);
        Put32(sub, glyph);
    }
    return sub;
}

TBytes BuildCmap(const TTestFontSpec& spec)
{
    std::vector<std::pair<char32_t, std::uint16_t>> codes;  // character, glyph
    for (std::size_t i = 0; i < spec.Glyphs.size(); ++i)
        codes.emplace_back(spec.Glyphs[i].first, static_cast<std::uint16_t>(i + 1));
    std::sort(codes.begin(), codes.end());

    TBytes sub;
    if (spec.CmapFormat == 12)
        sub = BuildFormat12(codes);
    else {
        // Each character gets its own one-code segment, plus the closing 0xFFFF segment that the
        // format requires.
        const std::uint16_t segCount = static_cast<std::uint16_t>(codes.size() + 1);
        Put16(sub, spec.CmapFormat);
        Put16(sub, 0);  // length, set below
        Put16(sub, 0);
        // The field after the language is twice the segment count, and the three search fields
        // after it are left zero.
        Put16(sub, segCount * 2);
        Put16(sub, 0);
        Put16(sub, 0);
        Put16(sub, 0);
        for (const auto& c : codes)
            Put16(sub, c.first);
        Put16(sub, 0xFFFF);
        Put16(sub, 0);
        for (const auto& c : codes)
            Put16(sub, c.first);
        Put16(sub, 0xFFFF);
        for (const auto& c : codes)
            Put16(sub, spec.UseGlyphIdArray ? 0 : static_cast<std::uint16_t>(c.second - c.first));
        // A delta of 1 for the 0xFFFF segment wraps 0xFFFF to 0, the missing glyph.
        Put16(sub, 1);
        for (std::size_t s = 0; s < codes.size(); ++s)
            Put16(sub, spec.UseGlyphIdArray ? static_cast<std::uint16_t>((segCount - s) * 2 + s * 2) : 0);
        Put16(sub, 0);
        if (spec.UseGlyphIdArray)
            for (const auto& c : codes)
                Put16(sub, c.second);
        // Only now is the length known, and it goes into the field at byte 2.
        Set16(sub, 2, static_cast<std::uint16_t>(sub.size()));
    }

    // A cmap header with version 0 and one encoding record. The subtable's offset is 12: 4 header
    // bytes plus the 8-byte record.
    TBytes cmap;
    Put16(cmap, 0);
    Put16(cmap, 1);
    Put16(cmap, spec.CmapPlatform);
    Put16(cmap, spec.CmapEncoding);
    Put32(cmap, 12);
    cmap.insert(cmap.end(), sub.begin(), sub.end());
    return cmap;
}

}  // namespace

TBytes BuildTestFont(const TTestFontSpec& spec)
{
    std::map<std::string, TBytes> tables;
    // Glyph 0 counts too, so the count is one more than the spec's glyphs. A negative
    // NumberOfHMetrics means every glyph gets a full metric.
    const int glyphCount = static_cast<int>(spec.Glyphs.size()) + 1;
    const int metrics = spec.NumberOfHMetrics < 0 ? glyphCount : spec.NumberOfHMetrics;

    // head is 54 zero bytes with unitsPerEm at 18 and the bounding box at 36 to 43. Since its
    // index format stays 0, loca below uses the short form.
    TBytes head(54, 0);
    Set16(head, 18, spec.UnitsPerEm);
    for (int i = 0; i < 4; ++i)
        Set16(head, 36 + 2 * i, static_cast<std::uint16_t>(spec.BBox[i]));
    tables["head"] = head;

    TBytes hhea(36, 0);
    // hhea holds the ascender at 4, the descender at 6 and the count of full metrics at 34.
    Set16(hhea, 4, static_cast<std::uint16_t>(spec.Ascent));
    Set16(hhea, 6, static_cast<std::uint16_t>(spec.Descent));
    Set16(hhea, 34, static_cast<std::uint16_t>(metrics));
    tables["hhea"] = hhea;

    TBytes hmtx;
    for (int g = 0; g < glyphCount; ++g) {
        const std::uint16_t advance = g == 0 ? spec.MissingWidth : spec.Glyphs[g - 1].second;
        // Glyphs before the metric count get an advance and a side bearing. The rest get only a
        // side bearing and share the last advance.
        if (g < metrics)
            Put16(hmtx, advance);
        Put16(hmtx, 0);
    }
    tables["hmtx"] = hmtx;
    // Glyphs without outlines: the drawing tests need metrics only.
    TBytes maxp;
    // maxp version 0.5 is the short, six-byte form with only the glyph count.
    Put32(maxp, 0x00005000);
    Put16(maxp, static_cast<std::uint16_t>(glyphCount));
    tables["maxp"] = maxp;
    // All glyphCount + 1 short offsets are zero, so every glyph has an empty outline and glyf can
    // stay empty.
    tables["loca"] = TBytes(2 * (glyphCount + 1), 0);
    tables["glyf"] = TBytes();
    tables["cmap"] = BuildCmap(spec);

    // OS/2 is 96 bytes with its version at 0 and the cap height at 88. A negative version leaves
    // the table out.
    if (spec.Os2Version >= 0) {
        TBytes os2(96, 0);
        Set16(os2, 0, static_cast<std::uint16_t>(spec.Os2Version));
        Set16(os2, 88, static_cast<std::uint16_t>(spec.CapHeight));
        tables["OS/2"] = os2;
    }
    if (spec.HasPost) {
        // post version 3.0 lists no glyph names. The italic angle is a 16.16 number, its whole
        // part at 4 and its fraction at 6.
        TBytes post(32, 0);
        Set16(post, 0, 3);
        Set16(post, 4, static_cast<std::uint16_t>(spec.ItalicWhole));
        Set16(post, 6, spec.ItalicFraction);
        tables["post"] = post;
    }
    // Tables are removed only after all are built, so a test can drop any of them, cmap and head
    // included.
    for (const std::string& tag : spec.Omit)
        tables.erase(tag);

    TBytes font;
    // The sfnt version is 1.0, and the table count is followed by three search fields left zero.
    Put32(font, 0x00010000);
    Put16(font, static_cast<std::uint16_t>(tables.size()));
    Put16(font, 0);
    Put16(font, 0);
    Put16(font, 0);
    // Table data starts after the 12-byte offset table and 16 bytes per table record, so seven
    // tables put it at 124.
    std::uint32_t offset = static_cast<std::uint32_t>(12 + 16 * tables.size());
    TBytes body;
    for (const auto& [tag, data] : tables) {
        font.insert(font.end(), tag.begin(), tag.end());
        Put32(font, 0);
        Put32(font, offset + static_cast<std::uint32_t>(body.size()));
        Put32(font, static_cast<std::uint32_t>(data.size()));
        body.insert(body.end(), data.begin(), data.end());
        // Each table is padded to four bytes so the next offset stays aligned. The stored length
        // leaves the padding out, and the checksum stays zero.
        while (body.size() % 4)
            body.push_back(0);
    }
    font.insert(font.end(), body.begin(), body.end());
    return font;
}

TTestFontSpec MonospacedSpec()
{
    TTestFontSpec spec;
    // Printable ASCII, 95 characters, plus five more, all with the same advance of 500.
    for (char32_t c = 0x20; c <= 0x7E; ++c)
        spec.Glyphs.emplace_back(c, 500);
    for (char32_t c : {U'ä', U'ö', U'ü', U'ß', U'€'})
        spec.Glyphs.emplace_back(c, 500);
    return spec;
}

// Returns the path it wrote, so a call can write the font and pass its path on in one expression.
std::filesystem::path WriteTestFont(const std::filesystem::path& path, const TBytes& data)
{
    WriteBytes(path, data);
    return path;
}
