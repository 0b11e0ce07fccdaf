/*
 * Table-driven checks of the German number formatters. Each case names a formatter, an input and
 * the exact text, covering thousands dots, the decimal comma, rounding of halves, negatives and
 * zero. A separate test checks day.month.year dates and the empty text for date 0.
 */
#include <gtest/gtest.h>

#include "render/GermanFormat.h"

namespace {

struct TFormatCase {
    const char* Name;
    // A plain function pointer, so one table drives all four formatters.
    std::string (*Format)(double);
    double Value;
    const char* Expected;
};

class GermanFormat : public testing::TestWithParam<TFormatCase> {};

TEST_P(GermanFormat, GivesTheGermanText)
{
    const TFormatCase& c = GetParam();
    EXPECT_EQ(c.Format(c.Value), c.Expected) << c.Name << " of " << c.Value;
}

// E.g. -0.001 gives "0,00" with no minus. Quantities keep up to four decimals and drop trailing
// zeros (1.23456 gives "1,2346"). Prices keep at least two decimals. Percent has no thousands dot
// ("1000 %").
const TFormatCase kCases[] = {
    {"amount", FmtAmount, 1234.5, "1.234,50"},
    {"amount", FmtAmount, -5, "-5,00"},
    {"amount", FmtAmount, 1234567.891, "1.234.567,89"},
    {"amount", FmtAmount, 0, "0,00"},
    {"amount", FmtAmount, 1.005, "1,01"},
    {"amount", FmtAmount, 2.675, "2,68"},
    {"amount", FmtAmount, -0.001, "0,00"},
    {"amount", FmtAmount, 999.995, "1.000,00"},
    {"amount", FmtAmount, 0.5, "0,50"},
    {"amount", FmtAmount, 123456789012.34, "123.456.789.012,34"},
    {"quantity", FmtQty, 2, "2"},
    {"quantity", FmtQty, 0.5, "0,5"},
    {"quantity", FmtQty, 1234.5, "1.234,5"},
    {"quantity", FmtQty, 3, "3"},
    {"quantity", FmtQty, 0.00004, "0"},
    {"quantity", FmtQty, 1.23456, "1,2346"},
    {"quantity", FmtQty, -12000, "-12.000"},
    {"price", FmtPrice, 10, "10,00"},
    {"price", FmtPrice, 12.5, "12,50"},
    {"price", FmtPrice, 0.12345, "0,1235"},
    {"price", FmtPrice, 1234.567, "1.234,567"},
    {"percent", FmtPercent, 19, "19 %"},
    {"percent", FmtPercent, 7.5, "7,5 %"},
    {"percent", FmtPercent, 0, "0 %"},
    {"percent", FmtPercent, 1000, "1000 %"},
    {"percent", FmtPercent, 2.345, "2,35 %"},
};

INSTANTIATE_TEST_SUITE_P(Patterns, GermanFormat, testing::ValuesIn(kCases));

TEST(GermanDate, FormatsDayMonthYearAndLeavesNoDateEmpty)
{
    EXPECT_EQ(FmtDate(EncodeDate(2025, 3, 7)), "07.03.2025");
    EXPECT_EQ(FmtDate(EncodeDate(1999, 12, 31)), "31.12.1999");
    EXPECT_EQ(FmtDate(0), "");
}

}  // namespace
