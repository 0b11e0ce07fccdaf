/*
 * Turns doubles into German number texts by rounding on decimal digit strings instead of with
 * floating-point arithmetic, then trimming optional zero decimals and inserting thousands dots;
 * dates are decoded to calendar days and written with zero-padded fields. RoundDecimal feeds
 * FormatGermanNumber, which the fixed patterns below call with their own decimal ranges.
 */
#include "base/GermanFormat.h"

#include <charconv>
#include <cmath>

namespace {

// The decimal digits of |value| rounded to `decimals` places, as an integer part and a
// fraction part. The value is first taken to 15 significant digits, the precision a
// double holds reliably, so that 1.005 rounds to 1.01 as a person reading it expects.
struct TDecimalDigits {
    std::string Integer;
    std::string Fraction;
    bool Negative = false;
};

TDecimalDigits RoundDecimal(double value, int decimals)
{
    TDecimalDigits result;
    if (!std::isfinite(value) || value == 0) {
        result.Integer = "0";
        result.Fraction.assign(decimals, '0');
        return result;
    }
    result.Negative = value < 0;
    char buffer[64];
    // Precision 14 in scientific form yields 15 significant digits; 1234.565 becomes
    // 1.23456500000000e+03, exponent 3.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    const auto ePos = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+'), text.data() + text.size(), exponent);
    std::string mantissa;
    for (size_t i = 0; i < ePos; ++i)
        if (text[i] != '.')
            mantissa += text[i];

    // Digits with the decimal point after position `pointPos`, padded with zeros on both sides.
    int pointPos = exponent + 1;
    // Values below 1 get leading zeros: 0.004 (exponent -3) becomes 0004000…, with the point after
    // the first digit.
    if (pointPos <= 0) {
        mantissa.insert(0, static_cast<size_t>(1 - pointPos), '0');
        pointPos = 1;
    }
    if (static_cast<int>(mantissa.size()) < pointPos + decimals + 1)
        mantissa.append(pointPos + decimals + 1 - mantissa.size(), '0');

    std::string kept = mantissa.substr(0, pointPos + decimals);
    // Rounds half up on the digit after the last kept one; 123456 followed by 5 becomes 123457,
    // giving integer 1234 and fraction 57.
    if (mantissa[pointPos + decimals] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i >= 0)
            ++kept[i];
        else {
            // All kept digits were nines: 9.999 at two places carries to 1000, the point moves
            // right, giving 10 and 00.
            kept.insert(0, "1");
            ++pointPos;
        }
    }
    result.Integer = kept.substr(0, pointPos);
    result.Fraction = kept.substr(pointPos);
    const auto firstDigit = result.Integer.find_first_not_of('0');
    result.Integer = firstDigit == std::string::npos ? "0" : result.Integer.substr(firstDigit);
    // A negative value that rounds to zero, such as -0.004 at two places, loses its sign.
    if (result.Integer == "0" && result.Fraction.find_first_not_of('0') == std::string::npos)
        result.Negative = false;
    return result;
}

std::string GroupThousands(const std::string& digits)
{
    std::string grouped;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A dot goes before each digit that starts a group of three counted from the right:
        // 1234567 gives 1.234.567.
        if (i > 0 && (n - i) % 3 == 0)
            grouped += '.';
        grouped += digits[i];
    }
    return grouped;
}

std::string TwoDigits(int value)
{
    // Only the last two digits are kept; 5 gives 05.
    char text[3] = {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10), 0};
    return text;
}

}  // namespace

std::string FormatGermanNumber(double value, const TNumberPattern& pattern)
{
    TDecimalDigits digits = RoundDecimal(value, pattern.MaxDecimals);
    std::string fraction = digits.Fraction;
    // Only zeros beyond MinDecimals are dropped: GermanQuantity(2.5) rounds to fraction 5000 and
    // prints 2,5.
    while (static_cast<int>(fraction.size()) > pattern.MinDecimals && fraction.back() == '0')
        fraction.pop_back();
    if (fraction.empty() && digits.Integer == "0")
        digits.Negative = false;
    std::string text = digits.Negative ? "-" : "";
    text += pattern.Grouping ? GroupThousands(digits.Integer) : digits.Integer;
    if (!fraction.empty())
        text += "," + fraction;
    return text;
}

std::string GermanAmount(double value)
{
    return FormatGermanNumber(value, {2, 2, true});
}
std::string GermanQuantity(double value)
{
    return FormatGermanNumber(value, {0, 4, true});
}
std::string GermanPrice(double value)
{
    return FormatGermanNumber(value, {2, 4, true});
}
std::string GermanPercent(double value)
{
    return FormatGermanNumber(value, {0, 2, false}) + " %";
}

std::string GermanDate(TDateTime value)
{
    if (value == 0)
        return std::string();
    const TCivilDate date = DecodeDate(value);
    // Years below 1000 are zero-padded to four digits, so year 1 prints as 0001.
    std::string year = std::to_string(date.Year);
    if (year.size() < 4)
        year.insert(0, 4 - year.size(), '0');
    return TwoDigits(date.Day) + "." + TwoDigits(date.Month) + "." + year;
}
