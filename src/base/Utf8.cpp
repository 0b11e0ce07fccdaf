/*
 * Converts between UTF-8 bytes and UTF-32 code points. Decoding reads the sequence length from
 * each lead byte and emits U+FFFD for a bad lead byte. It does the same for a sequence that is cut
 * short, broken, overlong, a surrogate or above U+10FFFF, then resumes at the very next byte.
 * Encoding picks one to four bytes by the code point's range, and CodePointsToUtf8 concatenates
 * the results.
 */
#include "base/Utf8.h"

std::u32string Utf8ToCodePoints(const std::string& text)
{
    std::u32string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
            minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
            minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
            minimum = 0x10000;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The sequence needs bytes i+1 to i+extra, so i + extra must still lie inside the text; if
        // this check fails, the loop below never reads a byte.
        bool ok = i + extra < n;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char t = static_cast<unsigned char>(text[i + k]);
            if ((t & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (t & 0x3F);
        }
        // The minimum test catches overlong forms: C0 80 decodes to 0, below 0x80, so C0 yields
        // U+FFFD and the stray 80 then yields a second one through the final else branch.
        if (!ok || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        // Only a valid sequence advances past its continuation bytes; every rejection above
        // advances by one byte.
        i += extra + 1;
    }
    return out;
}

std::string CodePointToUtf8(char32_t code)
{
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

std::string CodePointsToUtf8(const std::u32string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        out += CodePointToUtf8(c);
    return out;
}
