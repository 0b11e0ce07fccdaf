#include "model/XmlValues.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "model/XmlNodes.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// True when the text has the shape [+-]digits[.digits][(E|e)[+-]digits] with a digit
// before or after the point; std::from_chars alone would also take "inf", "nan" and hex forms.
bool IsPlainDecimal(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < n && IsDigit(text[i]))
        ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < n && IsDigit(text[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == n;
}

// The text split into its UTF-8 characters, so that positions count characters, not bytes.
std::vector<std::string_view> Utf8Characters(std::string_view text)
{
    std::vector<std::string_view> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        std::size_t end = i + 1;
        while (end < text.size() && end < i + length && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        characters.push_back(text.substr(i, end - i));
        i = end;
    }
    return characters;
}

bool ReadDigits(const std::vector<std::string_view>& characters, std::size_t from, std::size_t count, int& value)
{
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (characters[i].size() != 1 || !IsDigit(characters[i][0]))
            return false;
        value = value * 10 + (characters[i][0] - '0');
    }
    return true;
}

// The length in bytes of the UTF-8 whitespace character at text[i] (ASCII blanks and control
// whitespace, the no-break space, the Unicode spaces and line separators); 0 for anything else.
std::size_t WhitespaceWidthAt(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
    const unsigned c = byte(0);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D))
        return 1;
    if (c == 0xC2 && (byte(1) == 0xA0 || byte(1) == 0x85))
        return 2;
    if (c == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80)  // U+1680
        return 3;
    if (c == 0xE2 && byte(1) == 0x80 &&
        ((byte(2) >= 0x80 && byte(2) <= 0x8A) || byte(2) == 0xA8 || byte(2) == 0xA9 ||
         byte(2) == 0xAF))  // U+2000-200A, U+2028, U+2029, U+202F
        return 3;
    if (c == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F)  // U+205F
        return 3;
    if (c == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80)  // U+3000
        return 3;
    if (c == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF)  // U+FEFF, the zero-width no-break space
        return 3;
    return 0;
}

// The value of each byte as a Base64 digit, -1 for a byte that is none.
constexpr std::array<std::int8_t, 256> kBase64Values = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(digits[i])] = static_cast<std::int8_t>(i);
    return values;
}();

int Base64Value(char c)
{
    return kBase64Values[static_cast<unsigned char>(c)];
}

}  // namespace

double ParseNumber(std::string_view text)
{
    const std::string trimmed = TrimText(text);
    if (!IsPlainDecimal(trimmed))
        return 0;
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    if (*first == '+')
        ++first;
    double value = 0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != last)
        return 0;
    return value;
}

TDateTime ParseXmlDate(std::string_view text)
{
    const std::string trimmed = TrimText(text);
    std::vector<std::string_view> s = Utf8Characters(trimmed);
    if (s.size() < 10) {
        if (s.size() > 8)
            s.resize(8);
    } else {
        s = {s[0], s[1], s[2], s[3], s[5], s[6], s[8], s[9]};
    }
    if (s.size() != 8)
        return 0;
    int year = 0;
    int month = 0;
    int day = 0;
    if (!ReadDigits(s, 0, 4, year) || !ReadDigits(s, 4, 2, month) || !ReadDigits(s, 6, 2, day))
        return 0;
    return EncodeDate(year, month, day);
}

std::optional<TBytes> DecodeBase64Text(std::string_view text)
{
    // Filled through a pointer and cut to size: attachments run to several megabytes.
    std::string compact(text.size(), '\0');
    char* end = compact.data();
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c > ' ' && c < 0x80) {
            *end++ = text[i++];
            continue;
        }
        const std::size_t width = WhitespaceWidthAt(text, i);
        if (width > 0) {
            i += width;
            continue;
        }
        *end++ = text[i++];
    }
    compact.resize(static_cast<std::size_t>(end - compact.data()));
    std::size_t padding = 0;
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=')
        ++padding;
    const std::size_t dataLength = compact.size() - padding;
    // "=" only closes the last group of four; one character alone cannot hold a byte.
    if (dataLength % 4 == 1 || (padding > 0 && (compact.size() % 4 != 0 || dataLength % 4 + padding != 4)))
        return std::nullopt;

    TBytes bytes(dataLength / 4 * 3 + 2);
    std::uint8_t* out = bytes.data();
    // Whole groups of four digits make three bytes; the shorter last group goes bit by bit.
    const std::size_t whole = dataLength / 4 * 4;
    for (std::size_t i = 0; i < whole; i += 4) {
        const int a = Base64Value(compact[i]), b = Base64Value(compact[i + 1]), c = Base64Value(compact[i + 2]),
                  d = Base64Value(compact[i + 3]);
        if ((a | b | c | d) < 0)
            return std::nullopt;
        const auto group = static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6 | d);
        *out++ = static_cast<std::uint8_t>(group >> 16);
        *out++ = static_cast<std::uint8_t>(group >> 8);
        *out++ = static_cast<std::uint8_t>(group);
    }
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = whole; i < dataLength; ++i) {
        const int value = Base64Value(compact[i]);
        if (value < 0)
            return std::nullopt;
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            *out++ = static_cast<std::uint8_t>((buffer >> bits) & 0xFF);
        }
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}
