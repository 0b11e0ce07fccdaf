// Number, string, name and date texts that end up inside PDF and XMP syntax.
#include "pdf/PdfDates.h"
#include "pdf/PdfText.h"

#include <gtest/gtest.h>

namespace {

// An input text and the exact output expected for it, shared by the string tests below.
struct TCase {
    std::string Input;
    std::string Expected;
};

// Values are rounded to three decimals and trailing zeros dropped: 128 / 255 = 0.50196 gives
// 0.502, and 20 mm = 56.6929 points gives 56.693. Rounding can carry into the integer part, so
// 999.9996 gives 1000. Tiny values of either sign give "0" with no minus.
TEST(FormatPdfNumber, WritesAtMostThreeDecimalsWithPoint)
{
    const std::pair<double, std::string> cases[] = {
        {0, "0"},           {1, "1"},           {128 / 255.0, "0.502"}, {20 * 72 / 25.4, "56.693"},
        {595.28, "595.28"}, {841.89, "841.89"}, {-12.5, "-12.5"},       {1234567.25, "1234567.25"},
        {0.0004, "0"},      {-0.0004, "0"},     {0.1, "0.1"},           {2.0005, "2.001"},
        {999.9996, "1000"}, {-0.25, "-0.25"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(FormatPdfNumber(value), expected) << value;
}

// The output is UTF-16 big-endian with the FEFF mark, even for empty text. A character beyond
// U+FFFF takes a surrogate pair of two four-digit units.
TEST(PdfHexText, WritesUtf16WithByteOrderMark)
{
    const TCase cases[] = {
        {"", "<FEFF>"},
        {"Ä1", "<FEFF00C40031>"},
        {"Ä & <B>", "<FEFF00C4002000260020003C0042003E>"},
        {"€", "<FEFF20AC>"},
        {"\xF0\x9F\x98\x80", "<FEFFD83DDE00>"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PdfHexText(c.Input), c.Expected) << c.Input;
}

// Each non-ASCII character, tab or other control becomes '_', as the cases show: one for ö and one
// for ß, but two for a four-byte sequence. Parentheses and backslashes are escaped with a
// backslash.
TEST(PdfLiteral, KeepsPrintableAsciiOnly)
{
    const TCase cases[] = {
        {"", "()"},
        {"Größe (1).xml", "(Gr__e \\(1\\).xml)"},
        {"a\\b", "(a\\\\b)"},
        {"tab\there~", "(tab_here~)"},
        {"D:20250301143000+01'00'", "(D:20250301143000+01'00')"},
        {"\xF0\x9F\x98\x80", "(__)"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PdfLiteral(c.Input), c.Expected) << c.Input;
}

// Delimiters, '#', whitespace and non-ASCII bytes become #XX of their UTF-8 bytes, and an invalid
// byte becomes EF BF BD. Output stops at 127 characters, and an escape that does not fit is
// dropped whole. After 125 n, ö's six characters would make 131, so it is dropped, while 121 + 6 =
// 127 fits.
TEST(PdfName, EscapesEverythingThatCouldEndTheName)
{
    const TCase cases[] = {
        {"text/xml", "text#2Fxml"},
        {"application/vnd.oasis.opendocument.text", "application#2Fvnd.oasis.opendocument.text"},
        {"a b/c>>d", "a#20b#2Fc#3E#3Ed"},
        {"x#(y)[z]{w}%", "x#23#28y#29#5Bz#5D#7Bw#7D#25"},
        {"Grö", "Gr#C3#B6"},
        {"DejaVuSans-Bold", "DejaVuSans-Bold"},
        {"\n", "#0A"},
        {"a\xFF", "a#EF#BF#BD"},
        {std::string(200, 'n'), std::string(127, 'n')},
        {std::string(125, 'n') + "ö", std::string(125, 'n')},
        {std::string(121, 'n') + "öö", std::string(121, 'n') + "#C3#B6"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PdfName(c.Input), c.Expected) << c.Input;
}

// Quotes stay as they are, controls other than tab and newline are dropped, and so is the
// three-byte sequence shown. Escaping is not idempotent: an existing &amp; gets escaped again.
TEST(XmlEscape, ReplacesMarkupAndDropsCharactersXmlForbids)
{
    const TCase cases[] = {
        {"Ä & <B>", "Ä &amp; &lt;B&gt;"},
        {"\"quoted\" 'x'", "\"quoted\" 'x'"},
        {"a\x01"
         "b\x1F"
         "c\td\ne",
         "abc\td\ne"},
        {"x\xEF\xBF\xBEy", "xy"},
        {"&amp;", "&amp;amp;"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(XmlEscape(c.Input), c.Expected) << c.Input;
}

// The same local clock time is written for every offset, and only the suffix changes. Negative
// offsets keep their minutes, so −210 gives −03'30'.
TEST(MakePdfDates, NamesTheSameInstantWithItsOffset)
{
    struct TDateCase {
        int OffsetMinutes;
        std::string Pdf;
        std::string Xmp;
    };
    const TDateCase cases[] = {
        {60, "D:20250301143000+01'00'", "2025-03-01T14:30:00+01:00"},
        {120, "D:20250301143000+02'00'", "2025-03-01T14:30:00+02:00"},
        {0, "D:20250301143000+00'00'", "2025-03-01T14:30:00+00:00"},
        {-210, "D:20250301143000-03'30'", "2025-03-01T14:30:00-03:30"},
        {330, "D:20250301143000+05'30'", "2025-03-01T14:30:00+05:30"},
        {-600, "D:20250301143000-10'00'", "2025-03-01T14:30:00-10:00"},
    };
    const TDateTime t = EncodeDate(2025, 3, 1) + (14 * 3600 + 30 * 60) / 86400.0;
    for (const TDateCase& c : cases) {
        const TPdfDates dates = MakePdfDates({t, c.OffsetMinutes});
        EXPECT_EQ(dates.Pdf, c.Pdf);
        EXPECT_EQ(dates.Xmp, c.Xmp);
    }
}

// 86399.9996 seconds rounds up to a whole day, so the value rolls over into the new year instead
// of showing 23:59:60.
TEST(MakePdfDates, RoundsToTheSecondWithoutShowingSixtySeconds)
{
    const TDateTime almostMidnight = EncodeDate(2024, 12, 31) + 86399.9996 / 86400.0;
    EXPECT_EQ(MakePdfDates({almostMidnight, 0}).Pdf, "D:20250101000000+00'00'");
    const TDateTime morning = EncodeDate(2024, 2, 29) + (8 * 3600 + 5 * 60 + 9) / 86400.0;
    EXPECT_EQ(MakePdfDates({morning, 60}).Xmp, "2024-02-29T08:05:09+01:00");
}

TEST(CurrentPdfTimestamp, AgreesWithTheCLibraryClock)
{
    const TPdfTimestamp now = CurrentPdfTimestamp();
    const TCivilDate day = DecodeDate(now.Local);
    // These are only sanity bounds: a plausible year, and an offset within the ±14 hours that real
    // time zones span.
    EXPECT_GE(day.Year, 2024);
    EXPECT_LE(std::abs(now.UtcOffsetMinutes), 14 * 60);
}

}  // namespace
