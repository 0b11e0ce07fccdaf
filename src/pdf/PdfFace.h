// One TrueType font file as a document embeds it: a composite font whose character ids are
// handed out in the order the characters are first drawn, each id standing for one Unicode
// character, so that the font subset, its widths and the text extraction map agree.
#pragma once

#include "base/Bytes.h"
#include "pdf/TrueType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TPdfFace {
public:
    // name is the PostScript name the PDF gives the font when the file itself names none.
    TPdfFace(std::shared_ptr<const TTrueTypeFace> face, const std::string& resName, const std::string& name);

    // The character id of a character drawn with glyph glyph of this font, assigned on first use.
    std::uint16_t CidOf(char32_t code, std::uint16_t glyph);

    // The character a character id stands for (U+FFFD for .notdef or an id not handed out).
    char32_t CharOf(std::uint16_t cid) const { return cid > 0 && cid < FChars.size() ? FChars[cid] : 0xFFFD; }

    const TTrueTypeFace& Face() const { return *FFace; }
    const std::string& ResName() const { return FResName; }
    // The font's PostScript name, without subset tag.
    const std::string& Name() const { return FName; }
    // True once a character has been drawn with this font.
    bool Used() const { return FGlyphs.size() > 1; }

    // "ABCDEF+Name": a tag of six capital letters derived from the glyphs used, then the name.
    std::string SubsetName() const;
    // The subset font program of the characters drawn so far.
    TBytes SubsetProgram() const;
    // The /W array of the used character ids, in thousandths of the em.
    std::string WidthsArray() const;
    // The text extraction CMap: each character id back to its Unicode character.
    std::string ToUnicodeCMap() const;

    int FObj = 0;  // object number of the Type0 font dictionary, assigned when saving

private:
    std::shared_ptr<const TTrueTypeFace> FFace;
    std::string FResName;
    std::string FName;
    std::vector<std::uint16_t> FGlyphs{0};  // by character id; id 0 is .notdef
    std::vector<char32_t> FChars{0};
    std::unordered_map<char32_t, std::uint16_t> FCids;
};
