/*
 * Converts values into PDF syntax and XMP text: numbers with up to three decimals, UTF-16BE
 * hexadecimal strings, ASCII literals, length-limited names, and filtered metadata and XML text.
 * Every function that takes text first decodes it with Utf8ToCodePoints and then works per code
 * point, so a multi-byte character is kept, replaced or cut as a whole.
 */
#include "pdf/PdfText.h"

#include "base/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// Writes the low 16 bits of v as four uppercase hexadecimal digits, one UTF-16 unit: 0xC4 gives
// "00C4".
void AppendHex4(std::string& out, unsigned v)
{
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHexDigits[(v >> shift) & 0xF];
}

}  // namespace

std::string FormatPdfNumber(double value)
{
    if (!std::isfinite(value))
        throw std::logic_error("FormatPdfNumber: not a finite number");
    // Rounding to thousandths comes first, so 2.0004 becomes 2000 and prints "2", and -0.0004
    // becomes zero and prints "0" without a sign.
    const double scaled = std::round(value * 1000.0);
    // Keeps the value below the long long limit of about 9.22e18 before the cast.
    if (std::fabs(scaled) >= 9.0e18)
        throw std::logic_error("FormatPdfNumber: number out of range");
    long long thousandths = static_cast<long long>(scaled);
    std::string out;
    if (thousandths < 0) {
        out += '-';
        thousandths = -thousandths;
    }
    if (thousandths == 0)
        return "0";
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, thousandths / 1000);
    out.append(buffer, result.ptr);
    int fraction = static_cast<int>(thousandths % 1000);
    if (fraction != 0) {
        // The three fraction digits, with trailing zeros then dropped: 1.5 gives 500 and so "1.5";
        // 0.05 gives 050 and so "0.05".
        char digits[3] = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                          static_cast<char>('0' + fraction % 10)};
        int count = 3;
        while (digits[count - 1] == '0')
            --count;
        out += '.';
        out.append(digits, count);
    }
    return out;
}

std::string PdfHexText(const std::string& s)
{
    std::string out = "<FEFF";
    for (char32_t c : Utf8ToCodePoints(s)) {
        // Characters above the basic plane become a surrogate pair: U+1F600 gives v = 0xF600, then
        // D83D and DE00.
        if (c >= 0x10000) {
            const char32_t v = c - 0x10000;
            AppendHex4(out, 0xD800 + (v >> 10));
            AppendHex4(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendHex4(out, c);
        }
    }
    out += '>';
    return out;
}

std::string PdfLiteral(const std::string& s)
{
    std::string out = "(";
    for (char32_t c : Utf8ToCodePoints(s)) {
        // Parentheses and the backslash get a backslash in front, so they can neither end the
        // string early nor start an escape.
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c > 126) {
            // A character outside the basic plane is two UTF-16 units, so two underscores.
            out += c >= 0x10000 ? "__" : "_";
        } else {
            out += static_cast<char>(c);
        }
    }
    out += ')';
    return out;
}

std::string PdfName(const std::string& s)
{
    constexpr std::size_t kMaxNameLength = 127;
    std::string out;
    for (char32_t c : Utf8ToCodePoints(s)) {
        std::string piece;
        // Each UTF-8 byte of the character is judged on its own: "Ä" is C3 84, both outside the
        // range, so it gives "#C3#84"; a space gives "#20".
        for (char ch : CodePointToUtf8(c)) {
            const unsigned char b = static_cast<unsigned char>(ch);
            if (b >= 0x21 && b <= 0x7E && std::string_view("()<>[]{}/%#").find(ch) == std::string_view::npos) {
                piece += ch;
            } else {
                piece += '#';
                piece += kHexDigits[b >> 4];
                piece += kHexDigits[b & 0xF];
            }
        }
        // The limit is checked per whole character, so a name is never cut inside a multi-byte
        // sequence.
        if (out.size() + piece.size() > kMaxNameLength)
            break;
        out += piece;
    }
    return out;
}

namespace {

bool XmlAllows(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsMimeToken(std::string_view s)
{
    if (s.empty() || s.size() > 127)
        return false;
    for (char c : s)
        if (c <= 0x20 || c >= 0x7F || std::string_view("()<>@,;:\\\"/[]?=").find(c) != std::string_view::npos)
            return false;
    return true;
}

}  // namespace

std::string MetadataText(const std::string& s)
{
    // "<FEFF" + four hexadecimal digits per UTF-16 unit + ">" must stay below 32,767 bytes.
    constexpr std::size_t kMaxUnits = 8000;
    std::string out;
    std::size_t units = 0;
    for (char32_t c : Utf8ToCodePoints(s)) {
        if (!XmlAllows(c))
            continue;
        // The count is in UTF-16 units, and skipped characters are not counted: 8000 units take at
        // most 6 + 32,000 bytes as a hexadecimal string.
        units += c >= 0x10000 ? 2 : 1;
        if (units > kMaxUnits)
            break;
        out += CodePointToUtf8(c);
    }
    return out;
}

std::string MimeTypeOrOctetStream(const std::string& s)
{
    std::string_view type(s);
    // Parameters after ";" and the blanks around the type are dropped: " text/csv; charset=utf-8"
    // gives "text/csv".
    type = type.substr(0, type.find(';'));
    while (!type.empty() && (type.front() == ' ' || type.front() == '\t'))
        type.remove_prefix(1);
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t'))
        type.remove_suffix(1);
    const std::size_t slash = type.find('/');
    // Both halves must be tokens; a second slash, as in "a/b/c", fails because "/" is not allowed
    // in a token.
    if (slash == std::string_view::npos || !IsMimeToken(type.substr(0, slash)) || !IsMimeToken(type.substr(slash + 1)))
        return "application/octet-stream";
    return std::string(type);
}

std::string XmlEscape(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char32_t c : Utf8ToCodePoints(s)) {
        if (!XmlAllows(c))
            continue;
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += CodePointToUtf8(c);
    }
    return out;
}
