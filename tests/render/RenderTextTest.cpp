/*
 * Checks the text helpers used in rendering: joining and trimming parts, address and profile
 * labels, note-code stripping, IBAN grouping, size captions, shortening to a width, and cutting
 * and upper-casing by UTF-8 character. Each test calls a helper directly with literal input and
 * compares the exact string it returns.
 */
#include <gtest/gtest.h>

#include "base/AsciiText.h"
#include "render/RenderText.h"
#include "base/Utf8Text.h"

namespace {

TEST(RenderText, JoinNonEmptyTrimsAndDropsEmptyParts)
{
    EXPECT_EQ(JoinNonEmpty({" a ", "", "  ", "b"}, " · "), "a · b");
    // Parts that are empty after trimming add no separator, so input made only of blank parts
    // gives an empty string.
    EXPECT_EQ(JoinNonEmpty({"", " "}, ", "), "");
    EXPECT_EQ(NonEmptyTrimmed({" x", "", "y "}), (std::vector<std::string>{"x", "y"}));
}

TEST(RenderText, ZipCityLeavesNoBlankForAMissingPart)
{
    TXAddress address;
    address.City = "Berlin";
    EXPECT_EQ(ZipCity(address), "Berlin");
    address.Zip = "10115";
    EXPECT_EQ(ZipCity(address), "10115 Berlin");
    address.City.clear();
    EXPECT_EQ(ZipCity(address), "10115");
}

TEST(RenderText, FacturXLevelFollowsTheIdentifier)
{
    EXPECT_EQ(FacturXLevel("urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0"), "XRECHNUNG");
    // An identifier ending in basicwl yields BASIC WL, not BASIC, although it begins with basic;
    // the EXTENDED case shows that upper-case input is also recognised.
    EXPECT_EQ(FacturXLevel("urn:cen.eu:en16931:2017#compliant#urn:factur-x.eu:1p0:basicwl"), "BASIC WL");
    EXPECT_EQ(FacturXLevel("urn:cen.eu:en16931:2017#compliant#urn:factur-x.eu:1p0:basic"), "BASIC");
    EXPECT_EQ(FacturXLevel("urn:cen.eu:en16931:2017#conformant#urn:factur-x.eu:1p0:EXTENDED"), "EXTENDED");
    EXPECT_EQ(FacturXLevel("urn:factur-x.eu:1p0:minimum"), "MINIMUM");
    EXPECT_EQ(FacturXLevel("urn:cen.eu:en16931:2017"), "EN 16931");
    // An identifier with no known profile suffix, and the empty one, both give EN 16931.
    EXPECT_EQ(FacturXLevel(""), "EN 16931");
}

TEST(RenderText, StripNoteCodeRemovesOnlyAThreeLetterSubjectCode)
{
    EXPECT_EQ(StripNoteCode("#ADU#Bitte zahlen Sie bis Monatsende."), "Bitte zahlen Sie bis Monatsende.");
    EXPECT_EQ(StripNoteCode("#ADU#  Text "), "Text");
    // Only a code of exactly three characters is removed, counted by UTF-8 character: two or four
    // stay, while the six-byte umlaut code below is still stripped.
    EXPECT_EQ(StripNoteCode("#AB#Text"), "#AB#Text");
    EXPECT_EQ(StripNoteCode("#ABCD#Text"), "#ABCD#Text");
    // A code with nothing after it is left in place, yet one followed only by a space gives an
    // empty string.
    EXPECT_EQ(StripNoteCode("#ADU#"), "#ADU#");
    EXPECT_EQ(StripNoteCode("#ADU# "), "");
    EXPECT_EQ(StripNoteCode("#ÄÖÜ#Umlaut"), "Umlaut");
    EXPECT_EQ(StripNoteCode("Kein Code"), "Kein Code");
}

TEST(RenderText, FormatIbanGroupsByFour)
{
    EXPECT_EQ(FormatIban("DE89370400440532013000"), "DE89 3704 0044 0532 0130 00");
    EXPECT_EQ(FormatIban("DE89 3704 0044 0532 0130 00"), "DE89 3704 0044 0532 0130 00");
    // Existing spaces, even doubled ones, are dropped before regrouping, and the letter case is
    // kept.
    EXPECT_EQ(FormatIban("DE89  3704"), "DE89 3704");
    EXPECT_EQ(FormatIban("de12345678"), "de12 3456 78");
    EXPECT_EQ(FormatIban(""), "");
}

TEST(RenderText, AttachmentSizesInByteOrKilobyte)
{
    EXPECT_EQ(AttachmentSizeText(0), "0 Byte");
    EXPECT_EQ(AttachmentSizeText(1023), "1023 Byte");
    EXPECT_EQ(AttachmentSizeText(1024), "1 KB");
    // Kilobytes are rounded, not cut: 1536 bytes is 1.5 KB and shows as 2, and 2500000 bytes is
    // about 2441.4 KB, shown with a dot as the thousands separator.
    EXPECT_EQ(AttachmentSizeText(1536), "2 KB");
    EXPECT_EQ(AttachmentSizeText(2500000), "2.441 KB");
}

TEST(RenderText, ShortenToWidthCutsCharactersAndEndsInOneEllipsis)
{
    // One unit of width per character makes the rounds easy to follow.
    const auto width = [](const std::string& s) { return static_cast<double>(Utf8Length(s)); };
    EXPECT_EQ(ShortenToWidth("abcdefghij", 10, width), "abcdefghij");
    EXPECT_EQ(ShortenToWidth("abcdefghij", 9, width), "abcdefgh…");
    EXPECT_EQ(ShortenToWidth("abcdefghij", 6, width), "abcde…");
    EXPECT_EQ(ShortenToWidth("äöüßäöü", 5, width), "äöüß…");
    // Width 1 still keeps three characters plus the ellipsis, and a four-character text comes back
    // whole, since that cut would be no shorter.
    EXPECT_EQ(ShortenToWidth("abcdefghij", 1, width), "abc…");
    EXPECT_EQ(ShortenToWidth("abcd", 1, width), "abcd");
}

TEST(Utf8Text, CutsAndCountsByCharacter)
{
    EXPECT_EQ(Utf8Length("Größe"), 5u);
    EXPECT_EQ(Utf8Left("Größe", 3), "Grö");
    EXPECT_EQ(Utf8Right("Maß", 2), "aß");
    EXPECT_EQ(Utf8Right("ab", 4), "ab");
    EXPECT_EQ(Utf8Mid("Größe", 3), "ße");
    EXPECT_EQ(TrimText("\t a b \n"), "a b");
}

TEST(Utf8Text, DisplayUpperMapsUmlautsAndSharpS)
{
    EXPECT_EQ(DisplayUpper("Österreich"), "ÖSTERREICH");
    EXPECT_EQ(DisplayUpper("Vereinigtes Königreich"), "VEREINIGTES KÖNIGREICH");
    EXPECT_EQ(DisplayUpper("Gutschrift (Selbstfakturierung)"), "GUTSCHRIFT (SELBSTFAKTURIERUNG)");
    EXPECT_EQ(DisplayUpper("Straße"), "STRASSE");
    EXPECT_EQ(DisplayUpper("łódź"), "ŁÓDŹ");
    // A byte that is not valid UTF-8 passes through unchanged, while the letters around it are
    // still upper-cased.
    EXPECT_EQ(DisplayUpper("x\xff"), "X\xff");
}

}  // namespace
