/*
 * Checks the German number formats for amounts, quantities, prices and percents as one
 * parameterised table, and GermanDate as a plain test. Each row names its formatter, its input and
 * the expected text.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "base/GermanFormat.h"

namespace {

struct TFormatCase {
    const char* Name;
    std::string (*Format)(double);
    double Value;
    const char* Expected;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const TFormatCase& c)
{
    // Only the name is printed, so a failing row is shown by its formatter name and not by its raw
    // bytes.
    return out << testing::PrintToString(c.Name);
}

class GermanFormat : public testing::TestWithParam<TFormatCase> {};

TEST_P(GermanFormat, GivesTheGermanText)
{
    const TFormatCase& c = GetParam();
    EXPECT_EQ(c.Format(c.Value), c.Expected) << c.Name << " of " << c.Value;
}

// Amounts always have two decimals and dot thousands groups. The rows require the written decimal
// half to round up even for 1.005 and 2.675, which are stored slightly below those values as
// doubles; a carry into a new group at 999.995; and no minus sign on a value that rounds to zero.
// Quantities drop trailing zeros and keep at most four decimals, prices keep two to four, and
// percents append " %" with no thousands group, as 1000 shows.
const TFormatCase kCases[] = {
    {"amount", GermanAmount, 1234.5, "1.234,50"},
    {"amount", GermanAmount, -5, "-5,00"},
    {"amount", GermanAmount, 1234567.891, "1.234.567,89"},
    {"amount", GermanAmount, 0, "0,00"},
    {"amount", GermanAmount, 1.005, "1,01"},
    {"amount", GermanAmount, 2.675, "2,68"},
    {"amount", GermanAmount, -0.001, "0,00"},
    {"amount", GermanAmount, 999.995, "1.000,00"},
    {"amount", GermanAmount, 0.5, "0,50"},
    {"amount", GermanAmount, 123456789012.34, "123.456.789.012,34"},
    {"quantity", GermanQuantity, 2, "2"},
    {"quantity", GermanQuantity, 0.5, "0,5"},
    {"quantity", GermanQuantity, 1234.5, "1.234,5"},
    {"quantity", GermanQuantity, 3, "3"},
    {"quantity", GermanQuantity, 0.00004, "0"},
    {"quantity", GermanQuantity, 1.23456, "1,2346"},
    {"quantity", GermanQuantity, -12000, "-12.000"},
    {"price", GermanPrice, 10, "10,00"},
    {"price", GermanPrice, 12.5, "12,50"},
    {"price", GermanPrice, 0.12345, "0,1235"},
    {"price", GermanPrice, 1234.567, "1.234,567"},
    {"percent", GermanPercent, 19, "19 %"},
    {"percent", GermanPercent, 7.5, "7,5 %"},
    {"percent", GermanPercent, 0, "0 %"},
    {"percent", GermanPercent, 1000, "1000 %"},
    {"percent", GermanPercent, 2.345, "2,35 %"},
};

INSTANTIATE_TEST_SUITE_P(Patterns, GermanFormat, testing::ValuesIn(kCases), [](const auto& info) {
    // Several rows share a name, so the value is added to make each test name distinct.
    return CaseName({info.param.Name}) + "_" + SpelledCaseName(info.param.Value);
});

TEST(GermanDate, FormatsDayMonthYearAndLeavesNoDateEmpty)
{
    // Day and month are padded to two digits.
    EXPECT_EQ(GermanDate(EncodeDate(2025, 3, 7)), "07.03.2025");
    EXPECT_EQ(GermanDate(EncodeDate(1999, 12, 31)), "31.12.1999");
    // Serial 0 gives empty text; it is also what EncodeDate returns for a rejected date.
    EXPECT_EQ(GermanDate(0), "");
}

}  // namespace
