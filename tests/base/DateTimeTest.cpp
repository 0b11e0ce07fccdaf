/*
 * Checks EncodeDate and DecodeDate against fixed serial day numbers, and checks that impossible
 * dates encode to 0 while IsValidDate accepts a real leap day.
 */
#include <gtest/gtest.h>

#include "base/DateTime.h"

namespace {

struct DateCase {
    int year, month, day;
    TDateTime value;
};

// Serial numbers as spreadsheet programs and the model count them (day 0 = 30 December 1899).
const DateCase kDates[] = {
    {1899, 12, 30, 0},    {1899, 12, 31, 1},    {1900, 3, 1, 61},        {2000, 2, 29, 36585},
    {2024, 3, 15, 45366}, {1800, 1, 1, -36522}, {9999, 12, 31, 2958465},
};

TEST(DateTimeTest, EncodesAndDecodesCalendarDays)
{
    for (const DateCase& c : kDates) {
        EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.value) << c.year << "-" << c.month << "-" << c.day;
        // Adding 0.75, a time of 18:00, checks that the time of day does not move the decoded
        // date.
        const TCivilDate back = DecodeDate(c.value + 0.75);
        EXPECT_EQ(back.Year, c.year);
        EXPECT_EQ(back.Month, c.month);
        EXPECT_EQ(back.Day, c.day);
    }
}

TEST(DateTimeTest, RejectsDaysThatDoNotExist)
{
    EXPECT_EQ(EncodeDate(2023, 2, 29), 0);
    // 1900 is no leap year, being divisible by 100 but not by 400, unlike 2000 in the table.
    EXPECT_EQ(EncodeDate(1900, 2, 29), 0);
    EXPECT_EQ(EncodeDate(2024, 13, 1), 0);
    EXPECT_EQ(EncodeDate(2024, 4, 31), 0);
    EXPECT_EQ(EncodeDate(0, 1, 1), 0);
    EXPECT_TRUE(IsValidDate(2024, 2, 29));
}

}  // namespace
