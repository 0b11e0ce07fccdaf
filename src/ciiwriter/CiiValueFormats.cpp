#include "ciiwriter/CiiValueFormats.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ciiwriter/XmlOut.h"

namespace {

// Rounds half away from zero at maxDecimals, judged on the exact binary value of the
// double (2.675 is stored below 2.675 and so gives 2.67), then drops trailing zeros down
// to minDecimals. A value that rounds to zero is written without a minus sign.
std::string FormatDecimal(double value, int minDecimals, int maxDecimals)
{
    if (!std::isfinite(value))
        value = 0;
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);

    // A double is M * 2^(e-53) with an integer M, so 53 - e fraction digits hold it exactly
    // (never more than 1074, the subnormal limit).
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    const int exactDigits = std::clamp(53 - exponent, maxDecimals + 1, 1074);
    char buffer[1500];
    const auto converted =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, exactDigits);
    const std::string_view exact(buffer, static_cast<std::size_t>(converted.ptr - buffer));

    const std::size_t point = exact.find('.');
    std::string digits(exact.substr(0, point));
    digits += exact.substr(point + 1, static_cast<std::size_t>(maxDecimals));
    if (exact[point + 1 + static_cast<std::size_t>(maxDecimals)] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }

    const std::size_t intLength = digits.size() - static_cast<std::size_t>(maxDecimals);
    std::string fraction = digits.substr(intLength);
    while (fraction.size() > static_cast<std::size_t>(minDecimals) && fraction.back() == '0')
        fraction.pop_back();

    std::string result;
    if (negative && digits.find_first_not_of('0') != std::string::npos)
        result += '-';
    result.append(digits, 0, intLength);
    if (!fraction.empty()) {
        result += '.';
        result += fraction;
    }
    return result;
}

void AppendPadded(std::string& out, long long number, int width)
{
    char buffer[24];
    const auto converted = std::to_chars(buffer, buffer + sizeof buffer, number < 0 ? -number : number);
    const auto length = static_cast<int>(converted.ptr - buffer);
    if (number < 0)
        out += '-';
    out.append(static_cast<std::size_t>(std::max(0, width - length)), '0');
    out.append(buffer, converted.ptr);
}

// U+FFFE, U+FFFF and lone surrogates (which a parser may have decoded from a character
// reference) cannot appear in XML 1.0 at all; a document holding one would not load.
bool IsNonXmlSequence(std::string_view text, std::size_t i)
{
    if (i + 2 >= text.size())
        return false;
    const auto first = static_cast<unsigned char>(text[i]);
    const auto second = static_cast<unsigned char>(text[i + 1]);
    const auto third = static_cast<unsigned char>(text[i + 2]);
    return (first == 0xED && second >= 0xA0) || (first == 0xEF && second == 0xBF && third >= 0xBE);
}

// Characters that escaping replaces, drops or must look at further; attached documents make values
// of megabytes, so the runs between them are appended whole rather than character by character.
bool NeedsAttention(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || c == '"' || c == '&' || c == '<' || c == '>' || u == 0xED || u == 0xEF;
}

}  // namespace

std::string XmlEscape(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    AppendXmlEscaped(result, text);
    return result;
}

void AppendXmlEscaped(std::string& result, std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t plain = i;
        while (plain < text.size() && !NeedsAttention(text[plain]))
            ++plain;
        result.append(text.data() + i, plain - i);
        if (plain == text.size())
            break;
        i = plain;
        const char c = text[i];
        switch (c) {
        case '"':
            result += "&quot;";
            break;
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '\t':
        case '\n':
        case '\r':
            result += c;
            break;
        default:
            if (IsNonXmlSequence(text, i))
                i += 2;
            else if (static_cast<unsigned char>(c) >= 0x20)
                result += c;
        }
        ++i;
    }
}

std::string XmlAttr(std::string_view name, std::string_view value)
{
    std::string result(name);
    result += "=\"";
    result += XmlEscape(value);
    result += '"';
    return result;
}

std::string FmtAmount(double value)
{
    // The hundredfold value is rounded in extended precision, an exact half to the even
    // cent, so sums written by other programs with banker's rounding come out the same.
    const long double hundredfold = static_cast<long double>(value) * 100.0L;
    if (!std::isfinite(value) || std::fabs(hundredfold) >= 0x1p64L)
        return FormatDecimal(value, 2, 2);
    const long double cents = std::nearbyint(hundredfold);
    const auto magnitude = static_cast<unsigned long long>(std::fabs(cents));

    std::string result;
    if (cents < 0)
        result += '-';
    char buffer[24];
    const auto converted = std::to_chars(buffer, buffer + sizeof buffer, magnitude / 100);
    result.append(buffer, converted.ptr);
    result += '.';
    AppendPadded(result, static_cast<long long>(magnitude % 100), 2);
    return result;
}

std::string FmtPrice(double value)
{
    return FormatDecimal(value, 2, 6);
}

std::string FmtQuantity(double value)
{
    return FormatDecimal(value, 0, 4);
}

std::string FmtPercent(double value)
{
    return FormatDecimal(value, 2, 2);
}

std::string FmtDate102(TDateTime date)
{
    const TCivilDate day = DecodeDate(date);
    std::string result;
    AppendPadded(result, day.Year, 4);
    AppendPadded(result, day.Month, 2);
    AppendPadded(result, day.Day, 2);
    return result;
}

std::string SchemeAttr(std::string_view scheme)
{
    return scheme.empty() ? std::string() : XmlAttr("schemeID", scheme);
}

void WriteDateTime(TXmlOut& out, std::string_view tag, TDateTime date)
{
    out.Open(tag);
    out.Leaf("udt:DateTimeString", FmtDate102(date), "format=\"102\"");
    out.Close(tag);
}
