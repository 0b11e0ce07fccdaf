/*
 * Works on UTF-8 text by character without decoding it. Lengths and cut positions come from
 * counting the bytes that are not continuation bytes (10xxxxxx), so a cut never splits a sequence.
 * DisplayUpper alone decodes each sequence, maps it through UpperOf and re-encodes it, copying a
 * malformed byte unchanged.
 */
#include "base/Utf8Text.h"

#include "base/Utf8.h"

namespace {

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Byte offset of the start of character `index` (or the end of the text).
size_t OffsetOfChar(const std::string& text, size_t index)
{
    size_t pos = 0;
    // Each step passes one lead byte and its continuation bytes; a count beyond the end stops at
    // text.size(), so Utf8Left then returns the whole text and Utf8Mid an empty one.
    while (pos < text.size() && index > 0) {
        ++pos;
        while (pos < text.size() && IsContinuation(static_cast<unsigned char>(text[pos])))
            ++pos;
        --index;
    }
    return pos;
}

char32_t UpperOf(char32_t cp)
{
    if (cp >= 'a' && cp <= 'z')
        return cp - 0x20;
    // Latin-1 small letters from U+00E0 to U+00FE lie 0x20 above their capitals; U+00F7 is the
    // division sign and has no case.
    if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7))
        return cp - 0x20;
    if (cp == 0xFF)
        return 0x178;
    if (cp == 0xB5)
        return 0x39C;
    // Latin Extended-A pairs capitals on even and small letters on odd code points,
    // except in the block from U+0139 to U+0148 and from U+0179 to U+017E, where it is the reverse.
    if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177))
        return (cp & 1) ? cp - 1 : cp;
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E))
        return (cp & 1) ? cp : cp - 1;
    if (cp == 0x17F)
        return 'S';
    return cp;
}

}  // namespace

size_t Utf8Length(const std::string& text)
{
    size_t count = 0;
    for (unsigned char c : text)
        if (!IsContinuation(c))
            ++count;
    return count;
}

std::string Utf8Left(const std::string& text, size_t count)
{
    return text.substr(0, OffsetOfChar(text, count));
}

std::string Utf8Right(const std::string& text, size_t count)
{
    const size_t length = Utf8Length(text);
    // Example: with 5 characters and count 2, the result starts at character 3; a count of 5 or
    // more returns the text unchanged.
    return count >= length ? text : text.substr(OffsetOfChar(text, length - count));
}

std::string Utf8Mid(const std::string& text, size_t count)
{
    return text.substr(OffsetOfChar(text, count));
}

std::string DisplayUpper(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length == 1) {
            out += lead < 0x80 ? static_cast<char>(UpperOf(lead)) : static_cast<char>(lead);
            ++i;
            continue;
        }
        if (i + length > text.size()) {
            out += text[i++];
            continue;
        }
        // The lead byte keeps its payload bits only: mask 0x1F for two bytes, 0x0F for three, 0x07
        // for four.
        char32_t cp = lead & (0xFF >> (length + 1));
        bool valid = true;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            valid = valid && IsContinuation(c);
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!valid) {
            out += text[i++];
            continue;
        }
        // UpperOf returns U+00DF unchanged, so it is expanded to two letters here.
        if (cp == 0xDF)
            out += "SS";
        else
            out += CodePointToUtf8(UpperOf(cp));
        i += length;
    }
    return out;
}
