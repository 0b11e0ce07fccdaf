/*
 * Turns case parts into names gtest accepts. CaseName squeezes everything except ASCII letters and
 * digits into single underscores. SpelledCaseName keeps every character distinguishable by
 * spelling signs as words or hex.
 */
#include "CaseName.h"

#include <charconv>
#include <cstdio>

namespace {

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

const char* SignWord(char c)
{
    switch (c) {
    case ' ':
        return "Space";
    case '\t':
        return "Tab";
    case '\n':
        return "Newline";
    case '\r':
        return "Return";
    case '.':
        return "Dot";
    case ',':
        return "Comma";
    case '-':
        return "Minus";
    case '+':
        return "Plus";
    case '=':
        return "Eq";
    case '/':
        return "Slash";
    case ':':
        return "Colon";
    default:
        return nullptr;
    }
}

}  // namespace

// Example: {"a b", ""} gives "a_b_Empty". A non-name character at the very start is dropped
// because name is still empty. A trailing "a." leaves "a_", which the loop below trims to "a".
std::string CaseName(std::initializer_list<std::string_view> parts)
{
    std::string name;
    for (std::string_view part : parts) {
        if (!name.empty())
            name += '_';
        if (part.empty())
            part = "Empty";
        for (const char c : part) {
            if (IsNameChar(c))
                name += c;
            else if (!name.empty() && name.back() != '_')
                name += '_';
        }
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "Empty" : name;
}

std::string SpelledCaseName(std::string_view text)
{
    if (text.empty())
        return "Empty";
    std::string name;
    for (const char c : text) {
        if (IsNameChar(c)) {
            name += c;
        } else if (const char* word = SignWord(c)) {
            name += word;
        } else {
            char hex[4];
            // Four chars hold 'x', two hex digits and the terminator; the cast stops bytes above
            // 127 from printing as negative values.
            std::snprintf(hex, sizeof hex, "x%02X", static_cast<unsigned char>(c));
            name += hex;
        }
    }
    return name;
}

std::string SpelledCaseName(double number)
{
    char text[32];
    // to_chars without a format gives the shortest text that reads back to the same double, so 19
    // becomes "19".
    const auto end = std::to_chars(text, text + sizeof text, number).ptr;
    return SpelledCaseName(std::string_view(text, static_cast<std::size_t>(end - text)));
}
