/*
 * Byte-wise ASCII helpers: trimming and case conversion change only bytes in the ASCII ranges they
 * test, so the bytes of UTF-8 sequences pass through unchanged.
 */
#include "base/AsciiText.h"

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string TrimText(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    // The unsigned cast keeps bytes 0x80 and above out of the trim, which a signed char would make
    // negative; tabs and newlines are trimmed.
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20)
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::string AsciiLowerText(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = AsciiLower(c);
    return lower;
}

std::string AsciiUpperText(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = AsciiUpper(c);
    return upper;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // Byte lengths must match, so non-ASCII letters compare equal only when their bytes are
    // identical.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}
