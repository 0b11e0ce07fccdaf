/*
 * Hands out two-byte character ids in the order characters are first drawn. Per id it keeps the
 * glyph and the Unicode character, plus a reverse map from character to id. Saving reads these
 * back as a subset font program, a width array and a ToUnicode CMap, all indexed by the same ids.
 * The subset tag is hashed from the same glyph list.
 */
#include "pdf/PdfFace.h"

#include "base/UserError.h"
#include "pdf/FontSubset.h"

#include <algorithm>

namespace {

const char kHex[] = "0123456789ABCDEF";

void AppendHex4(std::string& out, unsigned v)
{
    // Writes the low 16 bits, high nibble first: 0x20AC gives "20AC".
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(v >> shift) & 0xF];
}

std::string Utf16Hex(char32_t c)
{
    std::string out;
    // A character above U+FFFF becomes a surrogate pair: U+1F600 gives D83D and then DE00.
    if (c >= 0x10000) {
        AppendHex4(out, 0xD800 + ((c - 0x10000) >> 10));
        AppendHex4(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        AppendHex4(out, c);
    }
    return out;
}

}  // namespace

TPdfFace::TPdfFace(std::shared_ptr<const TTrueTypeFace> face, const std::string& resName, const std::string& name)
    : FFace(std::move(face)), FResName(resName), FName(FFace->PostScriptName().empty() ? name : FFace->PostScriptName())
{
}

std::uint16_t TPdfFace::CidOf(char32_t code, std::uint16_t glyph)
{
    if (const auto hit = FCids.find(code); hit != FCids.end())
        return hit->second;
    // Id 0 is .notdef, so at most 0xFFFE characters get ids, and every id fits a uint16_t.
    if (FGlyphs.size() >= 0xFFFF)
        throw EUserError("Die Rechnung enthält zu viele verschiedene Zeichen für eine Schrift.");
    // Ids are keyed by character, not by glyph. Two characters that share a glyph get two ids, so
    // each id maps back to exactly one character.
    const auto cid = static_cast<std::uint16_t>(FGlyphs.size());
    FGlyphs.push_back(glyph);
    FChars.push_back(code);
    FCids.emplace(code, cid);
    return cid;
}

std::string TPdfFace::SubsetName() const
{
    // FNV-1a over the name and the glyphs: the same subset always gets the same tag.
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](std::uint64_t v) {
        hash ^= v;
        hash *= 1099511628211ull;
    };
    for (char c : FName)
        mix(static_cast<unsigned char>(c));
    for (std::uint16_t g : FGlyphs)
        mix(g);
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        // Takes six base-26 digits of the hash, lowest first.
        tag += static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag + "+" + FName;
}

TBytes TPdfFace::SubsetProgram() const
{
    std::vector<std::pair<char32_t, std::uint16_t>> characters;
    for (std::size_t cid = 1; cid < FChars.size(); ++cid)
        characters.emplace_back(FChars[cid], static_cast<std::uint16_t>(cid));
    return BuildFontSubset(*FFace, FGlyphs, characters);
}

std::string TPdfFace::WidthsArray() const
{
    // The form "[0 [w0 w1 …]]" lists consecutive widths starting at id 0, .notdef included.
    std::string out = "[0 [";
    for (std::size_t cid = 0; cid < FGlyphs.size(); ++cid) {
        if (cid > 0)
            out += ' ';
        out += std::to_string(FFace->AdvanceWidth(FGlyphs[cid]));
    }
    return out + "]]";
}

std::string TPdfFace::ToUnicodeCMap() const
{
    std::string out =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // At most 100 entries to a block, as the CMap syntax requires.
    for (std::size_t first = 1; first < FChars.size(); first += 100) {
        // Blocks cover ids 1–100, 101–200 and so on; with ids up to 249 the last block holds 49
        // entries. Id 0 is never mapped.
        const std::size_t last = std::min(FChars.size(), first + 100);
        out += std::to_string(last - first) + " beginbfchar\n";
        for (std::size_t cid = first; cid < last; ++cid) {
            out += '<';
            AppendHex4(out, static_cast<unsigned>(cid));
            out += "> <" + Utf16Hex(FChars[cid]) + ">\n";
        }
        out += "endbfchar\n";
    }
    return out + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}
