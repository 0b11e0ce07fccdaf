// The content-stream lines the drawing operations append, text measuring and wrapping.
#include "pdf/PdfDocument.h"
#include "pdf/FontLookup.h"
#include "pdf/PdfFont.h"

#include "PdfTestFiles.h"
#include "TestFont.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

// Each character of the test font is 500/1000 em wide: at 10 pt that is 5 pt.
constexpr double kCharMm = 5 * 25.4 / 72;

// Every case draws with a freshly written monospaced test font at 10 pt on a new first page.
class PdfDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        const auto path = ScratchFolder("pdf") / "Mono Test.ttf";
        WriteTestFont(path, BuildTestFont(MonospacedSpec()));
        Font = Doc.AddFont(path.string(), false);
        Doc.NewPage();
        Doc.SetFont(Font, 10);
    }

    // Drawn returns the content of the last page, which is the page the operations write to.
    std::string Drawn() const { return Doc.PageContent(Doc.PageCount() - 1); }

    TPdfDocument Doc;
    TPdfFont* Font = nullptr;
};

TEST_F(PdfDrawing, AppendsExactlyOneLinePerOperation)
{
    struct TOp {
        std::function<void(TPdfDocument&)> Draw;
        std::string Line;
    };
    // Millimetres from the top left become points from the bottom left. For example, x = 20 mm
    // gives 20 × 72 / 25.4 = 56.693, and y = 30 mm gives 841.89 − 85.039 = 756.851. TextRight at
    // 100 mm subtracts two 5 pt characters, 283.465 − 10 = 273.465, and TextCenter subtracts half
    // of that width. Colours are divided by 255, so 128 gives 0.502. A 0.3 mm line width gives
    // 0.85 pt.
    const TOp ops[] = {
        {[](TPdfDocument& d) { d.SetColor(255, 0, 0); }, "1 0 0 rg\n"},
        {[](TPdfDocument& d) { d.SetColor(128, 64, 200); }, "0.502 0.251 0.784 rg\n"},
        {[](TPdfDocument& d) { d.SetStrokeColor(82, 159, 53); }, "0.322 0.624 0.208 RG\n"},
        // Character ids are handed out in the order characters are first drawn.
        {[](TPdfDocument& d) { d.TextOut(20, 30, "Rechnung"); },
         "BT /F1 10 Tf 56.693 756.851 Td <00010002000300040005000600050007> Tj ET\n"},
        {[](TPdfDocument& d) { d.TextOut(0, 0, "a(b)"); }, "BT /F1 10 Tf 0 841.89 Td <00080009000A000B> Tj ET\n"},
        {[](TPdfDocument& d) { d.TextRight(100, 30, "ab"); }, "BT /F1 10 Tf 273.465 756.851 Td <0008000A> Tj ET\n"},
        {[](TPdfDocument& d) { d.TextCenter(100, 30, "ab"); }, "BT /F1 10 Tf 278.465 756.851 Td <0008000A> Tj ET\n"},
        {[](TPdfDocument& d) { d.FillRect(10, 20, 30, 5); }, "28.346 771.024 85.039 14.173 re f\n"},
        {[](TPdfDocument& d) { d.Line(10, 20, 100, 20, 0.3); }, "0.85 w 28.346 785.197 m 283.465 785.197 l S\n"},
    };
    // Only the part appended by each operation is compared, so earlier output does not affect
    // later cases.
    for (const TOp& op : ops) {
        const std::size_t before = Drawn().size();
        op.Draw(Doc);
        EXPECT_EQ(Drawn().substr(before), op.Line);
    }
}

// Empty text draws nothing but still needs a font; on a new page it throws.
TEST_F(PdfDrawing, EmptyTextAppendsNothingButStillNeedsAFont)
{
    Doc.TextOut(10, 10, "");
    EXPECT_EQ(Drawn(), "");
    Doc.NewPage();
    try {
        Doc.TextOut(10, 10, "");
        FAIL() << "no font set";
    } catch (const EUserError& e) {
        EXPECT_STREQ(e.what(), "Keine Schrift gesetzt");
    }
}

// Font ids continue across pages. "mehr" reuses e = 1 and gets new ids 5, 6 and 7. Measuring empty
// text gives 0 even without a font, and out-of-range pages throw without adding a page.
TEST_F(PdfDrawing, NewPageAndSelectPageClearTheFont)
{
    Doc.TextOut(10, 10, "eins");
    Doc.NewPage();
    EXPECT_THROW(Doc.TextOut(10, 10, "zwei"), EUserError);
    EXPECT_THROW(Doc.TextRight(10, 10, "zwei"), EUserError);
    EXPECT_THROW(Doc.TextCenter(10, 10, "zwei"), EUserError);
    EXPECT_THROW(Doc.TextWidth("zwei"), EUserError);
    EXPECT_EQ(Doc.TextWidth(""), 0);

    Doc.SelectPage(0);
    EXPECT_THROW(Doc.TextOut(10, 10, "mehr"), EUserError);
    Doc.SetFont(Font, 12);
    Doc.TextOut(10, 10, "mehr");
    EXPECT_EQ(Doc.PageContent(0),
              "BT /F1 10 Tf 28.346 813.544 Td <0001000200030004> Tj ET\n"
              "BT /F1 12 Tf 28.346 813.544 Td <0005000100060007> Tj ET\n");
    EXPECT_EQ(Doc.PageContent(1), "");
    EXPECT_THROW(Doc.SelectPage(2), std::out_of_range);
    EXPECT_THROW(Doc.SelectPage(-1), std::out_of_range);
    EXPECT_EQ(Doc.PageCount(), 2);
}

// Text is drawn back exactly, control characters as blanks; what is measured is what is drawn.
TEST_F(PdfDrawing, DrawsAndMeasuresEveryCharacterAsShown)
{
    // Tab, DEL and the two-byte C1 control U+0085 are each drawn as a blank.
    const std::pair<std::string, std::string> cases[] = {{"a(b)\\c", "a(b)\\c"},
                                                         {"Größe €", "Größe €"},
                                                         {"a\tb\x7F", "a b "},
                                                         {"x\xC2\x85"
                                                          "y",
                                                          "x y"}};
    for (const auto& [text, shown] : cases) {
        Doc.TextOut(0, 0, text);
        const std::string& page = Drawn();
        // The last "BT " begins the segment just drawn.
        EXPECT_EQ(ShownText(Doc, page.substr(page.rfind("BT "))), shown);
        EXPECT_DOUBLE_EQ(Doc.TextWidth(text), Doc.TextWidth(shown));
    }
    EXPECT_DOUBLE_EQ(Doc.TextWidth("abc"), 3 * kCharMm);
    EXPECT_DOUBLE_EQ(Doc.TextWidth("äöü€"), 4 * kCharMm);
    EXPECT_DOUBLE_EQ(Doc.TextWidth("a\tb"), 3 * kCharMm);
    // At 20 pt each character is twice as wide, so two characters measure four widths at 10 pt.
    EXPECT_DOUBLE_EQ(Font->TextWidth("ab", 20), 4 * kCharMm);
    EXPECT_TRUE(Doc.MissingCharacters().empty());
}

// The test font has only ASCII and German letters: Polish letters come from the fallback face,
// in a run of their own; a character no installed font has becomes a counted placeholder.
TEST_F(PdfDrawing, TakesMissingLettersFromAFallbackAndCountsWhatNoFontHas)
{
    // Without DejaVu Sans there is no face to supply the Polish letters, so the test is skipped.
    if (FindFontFile("DejaVu Sans", false).empty())
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Doc.TextOut(0, 0, "Łódź d");
    const std::string line = Drawn();
    EXPECT_EQ(ShownText(Doc, line), "Łódź d");
    EXPECT_NE(line.find(" /F2 10 Tf <"), std::string::npos) << line;
    EXPECT_NE(line.find(" /F1 10 Tf <"), std::string::npos) << "back to the primary face for \"d\": " << line;
    EXPECT_GT(Doc.TextWidth("Ł"), 0);
    EXPECT_TRUE(Doc.MissingCharacters().empty());

    // Each unmapped character is drawn and measured as U+FFFD and recorded once per occurrence, so
    // two occurrences give two entries.
    const std::string nowhere = "\U0010FFFD";  // a private-use character no font maps
    Doc.TextOut(0, 0, "a" + nowhere + "b" + nowhere);
    EXPECT_EQ(ShownText(Doc, Drawn().substr(line.size())), "a\uFFFDb\uFFFD");
    EXPECT_EQ(Doc.MissingCharacters(), (std::vector<char32_t>{0x10FFFD, 0x10FFFD}));
    EXPECT_DOUBLE_EQ(Doc.TextWidth(nowhere), Doc.TextWidth("\uFFFD"));
}

// Widths are given in characters of the test font. The extra half character keeps each limit clear
// of rounding. Empty or blank text gives one empty line. An overlong word is cut where it fills
// the line, and its rest shares the next line with the following words. A width of 0 gives one
// character per line, and a tab counts as one character.
TEST_F(PdfDrawing, WrapsGreedilyAndCutsOverlongWords)
{
    struct TWrapCase {
        std::string Text;
        double MaxChars;
        std::vector<std::string> Lines;
    };
    const TWrapCase cases[] = {
        {"", 10.5, {""}},
        {"   ", 10.5, {""}},
        {"a  b", 10.5, {"a b"}},
        {"  eins zwei drei  ", 9.5, {"eins zwei", "drei"}},
        {"eins zwei drei", 8.9, {"eins", "zwei", "drei"}},
        {"abcdefghij kl mn", 4.5, {"abcd", "efgh", "ij", "kl", "mn"}},
        {"abcdefg ij", 5.5, {"abcde", "fg ij"}},
        {"Größenänderung x", 6.5, {"Größen", "änderu", "ng x"}},
        {"a\tb c", 3.5, {"a\tb", "c"}},
        {"abc", 0, {"a", "b", "c"}},
        {"€€€€ x", 3.5, {"€€€", "€ x"}},
    };
    for (const TWrapCase& c : cases)
        EXPECT_EQ(Doc.WrapText(c.Text, c.MaxChars * kCharMm), c.Lines) << c.Text;
}

TEST_F(PdfDrawing, WrapTextRefusesANegativeWidth)
{
    // A negative width throws invalid_argument.
    EXPECT_THROW(Doc.WrapText("a b", -1), std::invalid_argument);
}

// Wrapping measures each character once: a word of 100,000 characters (an invoice number, a
// note without blanks) took minutes when every shorter prefix was measured again.
TEST_F(PdfDrawing, WrapsAHugeWordInLinearTime)
{
    // Each 100,000-character word splits into 2,500 lines of 40 characters, 5,000 lines in all,
    // and the run must finish in under a second.
    const std::string word(100000, 'x');
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> lines = Doc.WrapText(word + " " + word, 40 * kCharMm);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(lines.size(), 5000u);
    EXPECT_EQ(lines.front(), std::string(40, 'x'));
    EXPECT_LT(seconds, 1.0);
}

// Drawing before the first NewPage throws logic_error.
TEST(PdfDocumentState, DrawingNeedsAPage)
{
    TPdfDocument doc;
    EXPECT_EQ(doc.PageCount(), 0);
    EXPECT_THROW(doc.SetColor(0, 0, 0), std::logic_error);
    EXPECT_THROW(doc.FillRect(0, 0, 1, 1), std::logic_error);
}

TEST(PdfDocumentState, FontsGetNumberedResourceNames)
{
    const auto folder = ScratchFolder("pdf");
    const auto path = folder / "Numbered.ttf";
    WriteTestFont(path, BuildTestFont(MonospacedSpec()));
    const auto other = folder / "Other.ttf";
    WriteTestFont(other, BuildTestFont(MonospacedSpec()));
    TPdfDocument doc;
    // Adding the same file again, even as bold, returns face F1. Only a different file gets the
    // next number.
    EXPECT_EQ(doc.AddFont(path.string(), false)->ResName(), "F1");
    EXPECT_EQ(doc.AddFont(path.string(), true)->ResName(), "F1") << "the same file is one face";
    EXPECT_EQ(doc.AddFont(other.string(), true)->ResName(), "F2");
}

}  // namespace
