/*
 * Tests that overlong texts are cut short and stay inside the page. FitWidth, and the frame's Text
 * and TextRight, shorten a text to fit a width and end it with an ellipsis, and must do so well
 * under a second for 40,000 characters. A whole invoice filled with such texts must render within
 * 10 seconds. Every string it draws must stay under 32767 bytes, lie between 20 and 190 across,
 * and not go below 292.01.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "InvoiceFixtures.h"
#include "TestFrame.h"
#include "render/Renderer.h"

namespace {

// Words of ten characters with blanks between them, `bytes` long in all.
std::string LongText(size_t bytes)
{
    // Every eleventh position, at index 10, 21 and so on, is a blank, and the rest are letters a
    // to z chosen by position. Each step adds one byte, so the result is exactly bytes long.
    std::string text;
    while (text.size() < bytes)
        text += text.size() % 11 == 10 ? ' ' : static_cast<char>('a' + text.size() % 26);
    return text;
}

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(LongText, ShorteningFortyThousandCharactersTakesWellUnderASecond)
{
    const TXInvoice inv = SampleInvoice();
    TTestFrame t(inv);
    t.Frame.UseFont(false, 7);
    std::string shortened;
    EXPECT_LT(Seconds([&] { shortened = t.Frame.FitWidth(LongText(40000), 85); }), 1.0);
    // The ellipsis takes three bytes in UTF-8, hence the last three bytes are compared.
    EXPECT_EQ(shortened.substr(shortened.size() - 3), "…");
    EXPECT_LE(t.Frame.TextWidth(shortened), 85);
    // One character more would no longer fit.
    const std::string kept = shortened.substr(0, shortened.size() - 3);
    // Adding one byte means adding one character here because LongText is plain ASCII.
    EXPECT_GT(t.Frame.TextWidth(LongText(40000).substr(0, kept.size() + 1) + "…"), 85);
}

struct TMarginCase {
    const char* Name;
    bool RightAligned;
    double X;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const TMarginCase& c)
{
    return out << testing::PrintToString(c.Name);
}

class TextAtTheMargins : public testing::TestWithParam<TMarginCase> {};

TEST_P(TextAtTheMargins, AnOverlongTextEndsAtTheMarginWithAnEllipsis)
{
    const TXInvoice inv = SampleInvoice();
    TTestFrame t(inv);
    t.Frame.UseFont(false, 9);
    // Left text starts at 65 and must stop by 190; right-aligned text ends at 166 and must not
    // reach left of 20.
    if (GetParam().RightAligned)
        t.Frame.TextRight(GetParam().X, 100, LongText(40000));
    else
        t.Frame.Text(GetParam().X, 100, LongText(40000));
    const TPageDrawing page = t.Page(0);
    // One drawn text shows the string was shortened in place, not wrapped onto further lines.
    ASSERT_EQ(page.Texts.size(), 1u);
    const TPageText& drawn = page.Texts[0];
    EXPECT_EQ(drawn.Text.substr(drawn.Text.size() - 3), "…");
    EXPECT_GE(drawn.X, 20 - 1e-6);
    EXPECT_LE(drawn.X + t.Frame.TextWidth(drawn.Text), 190 + 0.01);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAtTheMargins,
                         testing::Values(TMarginCase{"Left", false, 65}, TMarginCase{"Right", true, 166}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LongText, AnInvoiceOfHugeTextsDrawsEveryStringShortAndInsideThePage)
{
    TXInvoice inv = SampleInvoice();
    inv.Seller.Name = LongText(17000);
    inv.Lines.front().VatCategory = LongText(40000);
    inv.Lines.front().Description = LongText(40000);
    inv.Vats.front().ExemptReason = LongText(40000);
    inv.PaymentTerms = LongText(40000);
    TRenderer renderer(inv, kTestFont);
    // Only DrawPages is timed, so the bound covers the whole multi-page layout but not the setup.
    EXPECT_LT(Seconds([&] { renderer.DrawPages(); }), 10.0);

    // A second frame serves only to measure the texts read back from the renderer's document, in
    // the face and size each was drawn with.
    TTestFrame measure(inv);
    const TPdfDocument& doc = renderer.Document();
    ASSERT_GT(doc.PageCount(), 1);
    for (int p = 0; p < doc.PageCount(); ++p)
        for (const TPageText& t : ReadPage(doc, p).Texts) {
            measure.Frame.UseFont(t.Font == "F2", t.Size);
            EXPECT_LT(t.Text.size(), 32767u);
            EXPECT_GE(t.X, 20 - 1e-6) << "page " << p + 1;
            EXPECT_LE(t.X + measure.Frame.TextWidth(t.Text), 190.01) << "page " << p + 1;
            EXPECT_LE(t.Y, 292.01) << "page " << p + 1;
        }
}

}  // namespace
