// The value formatters and the XML builder decide the exact bytes of the written CII
// document; these tables pin rounding, escaping and layout, also under a German locale.
#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"
#include "base/DateTime.h"
#include "ciiwriter/Base64Encode.h"
#include "ciiwriter/CiiValueFormats.h"
#include "ciiwriter/XmlOut.h"

namespace {

// One row of the number table: a formatter name used in the test name, the function under test,
// its input and the exact text it must return.
struct TNumberCase {
    const char* Formatter;
    std::string (*Format)(double);
    double Input;
    const char* Expected;
};

// Google Test calls this overload to show a failing parameter as, for example, "FmtAmount(0.125)".
void PrintTo(const TNumberCase& c, std::ostream* os)
{
    *os << c.Formatter << "(" << c.Input << ")";
}

// No fixture state; every case comes from the parameter table.
class CiiNumberFormat : public testing::TestWithParam<TNumberCase> {};

TEST_P(CiiNumberFormat, WritesExactText)
{
    EXPECT_EQ(GetParam().Format(GetParam().Input), GetParam().Expected);
}

// Worked cases: 0.125 is 12.5 cents, a half, so it goes to the even 12 and writes "0.12", while
// 0.375 goes to "0.38". 2.675 writes "2.67" because its binary value lies just below the half.
// -0.001 rounds to zero and writes "0.00" without a minus sign. Each case name joins the formatter
// name with the spelled input, and Google Test needs these names to differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, CiiNumberFormat,
    testing::Values(
        // Amounts: cents first, an exact half of the hundredfold value to the even cent.
        TNumberCase{"FmtAmount", FmtAmount, 1234.5, "1234.50"}, TNumberCase{"FmtAmount", FmtAmount, -3, "-3.00"},
        TNumberCase{"FmtAmount", FmtAmount, 0, "0.00"}, TNumberCase{"FmtAmount", FmtAmount, 0.125, "0.12"},
        TNumberCase{"FmtAmount", FmtAmount, 0.375, "0.38"}, TNumberCase{"FmtAmount", FmtAmount, -0.125, "-0.12"},
        TNumberCase{"FmtAmount", FmtAmount, 0.135, "0.14"}, TNumberCase{"FmtAmount", FmtAmount, 2.675, "2.67"},
        TNumberCase{"FmtAmount", FmtAmount, 1000000.125, "1000000.12"},
        TNumberCase{"FmtAmount", FmtAmount, 1.005, "1.00"}, TNumberCase{"FmtAmount", FmtAmount, 99.999, "100.00"},
        TNumberCase{"FmtAmount", FmtAmount, -0.001, "0.00"},
        TNumberCase{"FmtAmount", FmtAmount, 1e20, "100000000000000000000.00"},
        // Percentages: half away from zero on the exact binary value.
        TNumberCase{"FmtPercent", FmtPercent, 19, "19.00"}, TNumberCase{"FmtPercent", FmtPercent, 7, "7.00"},
        TNumberCase{"FmtPercent", FmtPercent, 0.125, "0.13"}, TNumberCase{"FmtPercent", FmtPercent, -0.125, "-0.13"},
        TNumberCase{"FmtPercent", FmtPercent, 2.675, "2.67"}, TNumberCase{"FmtPercent", FmtPercent, 99.995, "100.00"},
        TNumberCase{"FmtPercent", FmtPercent, -0.004, "0.00"},
        // Prices: two to six decimals.
        TNumberCase{"FmtPrice", FmtPrice, 12.5, "12.50"}, TNumberCase{"FmtPrice", FmtPrice, 0.123456789, "0.123457"},
        TNumberCase{"FmtPrice", FmtPrice, 3, "3.00"}, TNumberCase{"FmtPrice", FmtPrice, 0.0125, "0.0125"},
        TNumberCase{"FmtPrice", FmtPrice, 9.9999996, "10.00"}, TNumberCase{"FmtPrice", FmtPrice, -1.5, "-1.50"},
        // Quantities: up to four decimals, no bare decimal point.
        TNumberCase{"FmtQuantity", FmtQuantity, 10, "10"}, TNumberCase{"FmtQuantity", FmtQuantity, 2.5, "2.5"},
        TNumberCase{"FmtQuantity", FmtQuantity, 0.33333, "0.3333"},
        TNumberCase{"FmtQuantity", FmtQuantity, 0.66666, "0.6667"},
        TNumberCase{"FmtQuantity", FmtQuantity, 0.00004, "0"}, TNumberCase{"FmtQuantity", FmtQuantity, -1.25, "-1.25"},
        TNumberCase{"FmtQuantity", FmtQuantity, 1234567, "1234567"}),
    [](const auto& info) { return CaseName({info.param.Formatter}) + "_" + SpelledCaseName(info.param.Input); });

// A date value counts days with the time of day as a fraction; the fraction is cut off, so 18:00
// on the leap day still writes that day.
TEST(CiiDateFormat, WritesFormat102)
{
    EXPECT_EQ(FmtDate102(EncodeDate(2024, 3, 5)), "20240305");
    EXPECT_EQ(FmtDate102(EncodeDate(9999, 12, 31)), "99991231");
    EXPECT_EQ(FmtDate102(EncodeDate(2024, 2, 29) + 0.75), "20240229");
    // The zero date is day 0 of the date-time epoch.
    EXPECT_EQ(FmtDate102(0), "18991230");
}

// Apostrophes stay, while '&', '<', '>' and '"' are escaped. Control characters other than tab,
// newline and carriage return are dropped. Text that is already escaped is escaped again. Two rows
// pin which UTF-8 sequences are removed and which pass through unchanged.
TEST(CiiXmlEscape, EscapesMarkupKeepsApostrophesAndDropsControlCharacters)
{
    const struct {
        std::string Input;
        std::string Expected;
    } cases[] = {
        {"M\xC3\xBCller & S\xC3\xB6hne <GmbH>", "M\xC3\xBCller &amp; S\xC3\xB6hne &lt;GmbH&gt;"},
        {"say \"hi\" it's", "say &quot;hi&quot; it's"},
        {"a\fb\x01"
         "c\x1F",
         "abc"},
        {"line 1\nline 2\tx\r", "line 1\nline 2\tx\r"},
        {"&amp;", "&amp;amp;"},
        {"a\xEF\xBF\xBE"
         "b\xEF\xBF\xBF"
         "c\xED\xA0\x80"
         "d",
         "abcd"},
        {"\xEF\xBF\xBD \xED\x9F\xBF \xF0\x9F\x98\x80", "\xEF\xBF\xBD \xED\x9F\xBF \xF0\x9F\x98\x80"},
        {"", ""},
        // Long plain runs around the characters escaping has to look at, and a cut-off
        // sequence at the very end, which stays as it is.
        {std::string(5000, 'A') + "<" + std::string(3000, '/') + "\x01",
         std::string(5000, 'A') + "&lt;" + std::string(3000, '/')},
        {"end\xEF\xBF", "end\xEF\xBF"},
    };
    // Only the first 40 characters go into the message, since one input is over 8000 characters
    // long.
    for (const auto& c : cases)
        EXPECT_EQ(XmlEscape(c.Input), c.Expected) << c.Input.substr(0, 40);
}

TEST(CiiXmlAttributes, AreQuotedAndEscaped)
{
    // An empty scheme gives an empty string, not schemeID="".
    EXPECT_EQ(SchemeAttr(""), "");
    EXPECT_EQ(SchemeAttr("0088"), "schemeID=\"0088\"");
    // Attribute values escape quotes and ampersands as element text does.
    EXPECT_EQ(XmlAttr("filename", "a\"b&c.pdf"), "filename=\"a&quot;b&amp;c.pdf\"");
}

TEST(CiiBase64, EncodesWithPaddingOnOneLine)
{
    const auto encode = [](const std::string& text) { return EncodeBase64(TBytes(text.begin(), text.end())); };
    EXPECT_EQ(encode(""), "");
    EXPECT_EQ(encode("f"), "Zg==");
    EXPECT_EQ(encode("fo"), "Zm8=");
    EXPECT_EQ(encode("foo"), "Zm9v");
    EXPECT_EQ(encode("foobar"), "Zm9vYmFy");
    // Covers bytes above 0x7F and a zero byte.
    EXPECT_EQ(EncodeBase64(TBytes{0xFF, 0xFE, 0x00}), "//4A");
    // 100 bytes encode to 136 characters with no line break.
    EXPECT_EQ(EncodeBase64(TBytes(100, 0x41)).find('\n'), std::string::npos);
}

// Leaf with an empty value still writes an open and close pair. Opt with a blank-only value writes
// nothing. Opt trims " \t7 \n" to "7". Each level indents by two blanks.
TEST(CiiXmlOut, IndentsByDepthAndNeverSelfCloses)
{
    TXmlOut out;
    out.Raw("<?xml version=\"1.0\"?>\n");
    out.Open("a:Root", "x=\"1\"");
    out.Open("a:B");
    out.Leaf("a:Name", "");
    out.Opt("a:Name", "   ");
    out.Opt("a:Id", " \t7 \n", "schemeID=\"0088\"");
    out.Leaf("a:Text", "1 < 2");
    out.Close("a:B");
    out.Close("a:Root");
    EXPECT_EQ(out.Text(),
              "<?xml version=\"1.0\"?>\n"
              "<a:Root x=\"1\">\n"
              "  <a:B>\n"
              "    <a:Name></a:Name>\n"
              "    <a:Id schemeID=\"0088\">7</a:Id>\n"
              "    <a:Text>1 &lt; 2</a:Text>\n"
              "  </a:B>\n"
              "</a:Root>\n");
    // Each Close undoes one Open, so depth returns to 0.
    EXPECT_EQ(out.Depth(), 0);
}

TEST(CiiXmlOut, ThreeOpenLevelsIndentALeafBySixBlanks)
{
    TXmlOut out;
    out.Open("a");
    out.Open("b");
    out.Open("c");
    out.Leaf("d", "v");
    // Three open levels indent the leaf 3 × 2 = 6 blanks, and Text() returns the output with those
    // elements still open.
    EXPECT_EQ(out.Text(), "<a>\n  <b>\n    <c>\n      <d>v</d>\n");
    EXPECT_EQ(out.Depth(), 3);
}

}  // namespace
