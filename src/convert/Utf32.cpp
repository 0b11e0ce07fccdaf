/*
 * Converts between UTF-8 and code points by hand and folds letter case without the locale. ToUtf32
 * reads one lead byte, then its continuation bytes, and replaces a bad sequence by U+FFFD while
 * advancing one byte only, so the next byte is tried as a fresh start.
 */
#include "convert/Utf32.h"

std::u32string ToUtf32(const std::string& s)
{
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = s[i];
        // Continuation count from the lead byte: 110xxxxx gives 1, 1110xxxx gives 2, 11110xxx
        // gives 3; a stray continuation byte or a byte from 0xF8 up gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, for example C0 80 decodes to 0, which is below the minimum 0x80
        // for two bytes, as well as values past U+10FFFF and surrogates.
        if (!ok || cp < minimum[extra < 0 ? 0 : extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += cp;
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string ToUtf8(const std::u32string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        // Chooses 1 to 4 bytes by value range; for example U+00E4 gives 0xC0 | 3 = C3 and 0x80 |
        // 0x24 = A4.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

char32_t FoldCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z') return c + 32;
    // Example: U+00C4 folds to U+00E4; 0xD7 is skipped because it is not a letter.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;            // Latin-1: À..Þ
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs upper/lower; the run 0x139..0x148 and 0x179..0x17E pair odd/even.
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // Example: U+0139 is odd inside the odd-upper run and folds to U+013A, while U+0100 is
        // even outside it and folds to U+0101; lower-case letters return unchanged.
        if (oddUpper ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
        return c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;          // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;                        // Cyrillic
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}
