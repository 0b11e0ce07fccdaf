// Numbers, dates and Base64 data as they appear in invoice XML; runs under a German locale too.
#include <clocale>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "model/XmlValues.h"

namespace {

// Guards the test set-up itself: the German registration must really run with a decimal comma.
TEST(GermanLocaleTest, IsActiveWhenRequested)
{
    // The test runs only when LC_ALL is exactly de_DE.UTF-8. It then confirms that the C locale
    // really uses a decimal comma, so that the number tests are exercised under it.
    const char* requested = std::getenv("LC_ALL");
    if (!requested || std::string(requested) != "de_DE.UTF-8")
        GTEST_SKIP() << "not the German registration";
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

// Expected 0 also stands for a refused text, so a refusal and a valid "0" cannot be told apart
// here.
struct TNumberCase {
    const char* Text;
    double Expected;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const TNumberCase& c)
{
    return out << testing::PrintToString(c.Text);
}

class ParseNumberTest : public testing::TestWithParam<TNumberCase> {};

TEST_P(ParseNumberTest, ReadsPlainDecimalsOnly)
{
    EXPECT_DOUBLE_EQ(ParseNumber(GetParam().Text), GetParam().Expected) << '"' << GetParam().Text << '"';
}

// Accepted texts allow surrounding whitespace, one sign, an exponent, a bare leading or trailing
// dot and leading zeros, for example "0019" reads 19. A decimal comma, thousands separators, units
// or currency signs, a lone dot or sign, an incomplete exponent, two dots, inf, nan, hex, an inner
// blank, an overflow such as "1e999" and a doubled sign all give 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNumberTest,
    testing::Values(TNumberCase{"  12.30 ", 12.3}, TNumberCase{"-0.5", -0.5}, TNumberCase{"1.5E2", 150},
                    TNumberCase{"2e-2", 0.02}, TNumberCase{"+7", 7}, TNumberCase{".5", 0.5}, TNumberCase{"5.", 5},
                    TNumberCase{"\n\t1234567.89\n", 1234567.89}, TNumberCase{"0019", 19}, TNumberCase{"12,50", 0},
                    TNumberCase{"1,234.50", 0}, TNumberCase{"", 0}, TNumberCase{"abc", 0}, TNumberCase{"12 EUR", 0},
                    TNumberCase{"€12", 0}, TNumberCase{".", 0}, TNumberCase{"-", 0}, TNumberCase{"1e", 0},
                    TNumberCase{"1.2.3", 0}, TNumberCase{"inf", 0}, TNumberCase{"nan", 0}, TNumberCase{"0x1A", 0},
                    TNumberCase{"1 000", 0}, TNumberCase{"1e999", 0}, TNumberCase{"++1", 0}),
    [](const auto& info) { return SpelledCaseName(info.param.Text); });

struct TDateCase {
    const char* Text;
    int Year;  // 0: no date
    int Month;
    int Day;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const TDateCase& c)
{
    return out << testing::PrintToString(c.Text);
}

class ParseXmlDateTest : public testing::TestWithParam<TDateCase> {};

TEST_P(ParseXmlDateTest, ReadsCompactAndIsoDates)
{
    const TDateCase& c = GetParam();
    // Year 0 makes the expected value 0, the result for no date. Otherwise EncodeDate builds the
    // exact day.
    const TDateTime expected = c.Year ? EncodeDate(c.Year, c.Month, c.Day) : 0;
    EXPECT_EQ(ParseXmlDate(c.Text), expected) << '"' << c.Text << '"';
}

// Compact and dashed forms are read, along with slashes and UTF-8 en dashes. The en-dash literal
// is split so the digits after \x93 are not taken into the hex escape. Leap days are checked per
// year. A time and a zone after the date change nothing: +01:00 still gives the written day. Only
// the first eight digits of a compact date count, and a trailing letter is ignored. A one-digit
// month, month 13 and year 0 give no date.
INSTANTIATE_TEST_SUITE_P(Cases, ParseXmlDateTest,
                         testing::Values(TDateCase{"20240315", 2024, 3, 15}, TDateCase{"2024-03-15", 2024, 3, 15},
                                         TDateCase{"20240229", 2024, 2, 29}, TDateCase{"20230229", 0, 0, 0},
                                         TDateCase{"2024-03-15T00:00:00Z", 2024, 3, 15},
                                         TDateCase{"2024-03-15T10:20:00+01:00", 2024, 3, 15},
                                         TDateCase{" 2024-03-15\n", 2024, 3, 15}, TDateCase{"2024/03/15", 2024, 3, 15},
                                         TDateCase{"2024\xE2\x80\x93"
                                                   "03\xE2\x80\x93"
                                                   "15",
                                                   2024, 3, 15},
                                         TDateCase{"202403151", 2024, 3, 15}, TDateCase{"15.03.2024", 0, 0, 0},
                                         TDateCase{"2024315", 0, 0, 0}, TDateCase{"", 0, 0, 0},
                                         TDateCase{"2024-13-01", 0, 0, 0}, TDateCase{"00000101", 0, 0, 0},
                                         TDateCase{"2024-3-15", 0, 0, 0}, TDateCase{"2024-03-1x", 0, 0, 0},
                                         TDateCase{"2024+0315", 0, 0, 0}, TDateCase{"20240315ä", 2024, 3, 15}),
                         [](const auto& info) { return SpelledCaseName(info.param.Text); });

// The expectation is a null pointer for refused input, as distinct from "", which expects an empty
// result.
struct TBase64Case {
    const char* Text;
    const char* Expected;  // nullptr: not Base64, refused
};

std::ostream& operator<<(std::ostream& out, const TBase64Case& c)
{
    return out << testing::PrintToString(c.Text);
}

class DecodeBase64Test : public testing::TestWithParam<TBase64Case> {};

TEST_P(DecodeBase64Test, DecodesWhatIsUnambiguousAndRefusesTheRest)
{
    // std::nullopt marks a refusal. An empty text decodes to an empty byte vector, not to nullopt.
    const std::optional<TBytes> bytes = DecodeBase64Text(GetParam().Text);
    if (!GetParam().Expected) {
        EXPECT_FALSE(bytes.has_value()) << '"' << GetParam().Text << '"';
        return;
    }
    ASSERT_TRUE(bytes.has_value()) << '"' << GetParam().Text << '"';
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), GetParam().Expected) << '"' << GetParam().Text << '"';
}

// Whitespace may appear anywhere, even before the padding. "+/+/" shows that output bytes above
// 0x7F come out unchanged.
INSTANTIATE_TEST_SUITE_P(Valid, DecodeBase64Test,
                         testing::Values(TBase64Case{"SGFsbG8=", "Hallo"}, TBase64Case{"SGFsbG8h", "Hallo!"},
                                         TBase64Case{"SGFs", "Hal"}, TBase64Case{"SGE=", "Ha"},
                                         TBase64Case{"SA==", "H"}, TBase64Case{"", ""},
                                         TBase64Case{" SG\r\nFs\tbG8 =\n", "Hallo"}, TBase64Case{"w6TDtsO8", "äöü"},
                                         TBase64Case{"+/+/", "\xfb\xff\xbf"}),
                         [](const auto& info) { return SpelledCaseName(info.param.Text); });

// Once dropped silently: missing padding and whitespace beyond blanks and line breaks.
INSTANTIATE_TEST_SUITE_P(Tolerated, DecodeBase64Test,
                         testing::Values(TBase64Case{"SGFsbG8", "Hallo"}, TBase64Case{"SGFsbG", "Hall"},
                                         TBase64Case{"SA", "H"}, TBase64Case{"SGFs\fbG8=", "Hallo"},
                                         TBase64Case{"SGFs\vbG8=", "Hallo"}, TBase64Case{"SGFs\u00A0bG8=", "Hallo"},
                                         TBase64Case{"\uFEFFSGFs\u2028bG8\u3000", "Hallo"}),
                         [](const auto& info) { return SpelledCaseName(info.param.Text); });

// Texts are refused for the following: five characters, since one leftover character cannot make a
// byte; a character outside the alphabet; '=' before the end; more padding than a group allows;
// padding after a complete group; data after padding; the URL-safe '-' and '_'; and a non-ASCII
// letter.
INSTANTIATE_TEST_SUITE_P(Refused, DecodeBase64Test,
                         testing::Values(TBase64Case{"SGFsb", nullptr}, TBase64Case{"SGF$bG8=", nullptr},
                                         TBase64Case{"SG=sbG8=", nullptr}, TBase64Case{"S===", nullptr},
                                         TBase64Case{"====", nullptr}, TBase64Case{"SGFsbG8==", nullptr},
                                         TBase64Case{"SGFs=", nullptr}, TBase64Case{"SGFsbG8=SGFs", nullptr},
                                         TBase64Case{"QUJDRA==QUJDRA==", nullptr}, TBase64Case{"SGFs-_8=", nullptr},
                                         TBase64Case{"SGFs\u00E4bG8=", nullptr}),
                         [](const auto& info) { return SpelledCaseName(info.param.Text); });

TEST(DecodeBase64Test, LineBreaksEvery76CharactersDecodeLikeTheUnbrokenText)
{
    std::string data;
    // Each byte is i*7 truncated to char. The 300 bytes make exactly 100 groups, so the 400
    // encoded characters carry no '='.
    for (int i = 0; i < 300; ++i)
        data.push_back(static_cast<char>(i * 7));
    // Encoded with the same alphabet by hand, so the test does not lean on the decoder under test.
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    for (std::size_t i = 0; i < data.size(); i += 3) {
        // Three bytes are packed into 24 bits, which the four lines below cut into 6-bit alphabet
        // indices. A missing byte counts as zero and yields '='.
        const unsigned n = (static_cast<unsigned char>(data[i]) << 16) |
                           (i + 1 < data.size() ? static_cast<unsigned char>(data[i + 1]) << 8 : 0) |
                           (i + 2 < data.size() ? static_cast<unsigned char>(data[i + 2]) : 0);
        encoded += alphabet[(n >> 18) & 63];
        encoded += alphabet[(n >> 12) & 63];
        encoded += i + 1 < data.size() ? alphabet[(n >> 6) & 63] : '=';
        encoded += i + 2 < data.size() ? alphabet[n & 63] : '=';
    }
    std::string wrapped;
    // 400 characters make five full lines of 76 and one of 20. Every line, the last included, ends
    // with CRLF.
    for (std::size_t i = 0; i < encoded.size(); i += 76)
        wrapped += encoded.substr(i, 76) + "\r\n";
    const TBytes expected(data.begin(), data.end());
    EXPECT_EQ(DecodeBase64Text(encoded), expected);
    EXPECT_EQ(DecodeBase64Text(wrapped), expected);
}

}  // namespace
