/*
 * Checks TPageFrame, the cursor that places text down a page and breaks to continuation pages. The
 * fixture builds a fresh test frame from the sample invoice on each Started call and exposes its
 * page count, recorded pages and raw page content. Tests move the cursor with MoveTo, then check
 * where text lands, when pages break, how the running header looks, how labels and values wrap or
 * shorten, and that Measure leaves no trace.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "InvoiceFixtures.h"
#include "PageReader.h"
#include "TestFrame.h"
#include "render/InvoiceBlocks.h"

namespace {

class RendererFrame : public testing::Test {
protected:
    TXInvoice Inv = SampleInvoice();

    // Each call discards the previous frame, so the accessors below read only the latest one and
    // need Started to have run first.
    TPageFrame& Started()
    {
        FTest = std::make_unique<TTestFrame>(Inv);
        return FTest->Frame;
    }

    int PageCount() const { return FTest->PageCount(); }
    TPageDrawing Page(int index) const { return FTest->Page(index); }
    const std::string& Content(int index) const { return FTest->Doc.PageContent(index); }

private:
    std::unique_ptr<TTestFrame> FTest;
};

struct TBreakCase {
    double Y;
    double Height;
    int Pages;
};

std::ostream& operator<<(std::ostream& out, const TBreakCase& c)
{
    return out << "y " << c.Y << ", height " << c.Height;
}

class PageBreak : public RendererFrame, public testing::WithParamInterface<TBreakCase> {};

TEST_P(PageBreak, BreaksOnlyWhenTheUnitWouldEndBelow268)
{
    TPageFrame& r = Started();
    r.MoveTo(GetParam().Y);
    r.EnsureSpace(GetParam().Height);
    EXPECT_EQ(PageCount(), GetParam().Pages);
    // EnsureSpace leaves y unchanged when the unit fits, and sets it to 26, where a continuation
    // page's body starts, when it breaks.
    EXPECT_DOUBLE_EQ(r.Y(), GetParam().Pages == 1 ? GetParam().Y : 26.0);
}

// 264.13 + 3.87 ends exactly at 268 and stays, while 264.14 breaks; a unit of 300 from 26, taller
// than a page, breaks once and no more.
INSTANTIATE_TEST_SUITE_P(AtTheLimit, PageBreak,
                         testing::Values(TBreakCase{264.13, 3.87, 1}, TBreakCase{264.14, 3.87, 2},
                                         TBreakCase{268, 0, 1}, TBreakCase{260, 8, 1}, TBreakCase{260, 8.01, 2},
                                         TBreakCase{26, 300, 2}),
                         [](const auto& info) {
                             return SpelledCaseName(info.param.Y) + "_" + SpelledCaseName(info.param.Height);
                         });

TEST_F(RendererFrame, ABodyLineEndingExactlyAt268AfterManyStepsStaysOnThePage)
{
    TPageFrame& r = Started();
    // 62 lines of 9 pt from 28.06 mm end exactly at 268 mm; rounding of the sum must not break.
    r.MoveTo(268 - 62 * TPageFrame::LineHeight(9));
    for (int i = 0; i < 62; ++i)
        r.Paragraph("Zeile", false, false, 20, 170, 9);
    EXPECT_EQ(PageCount(), 1);
    r.Paragraph("Zeile", false, false, 20, 170, 9);
    EXPECT_EQ(PageCount(), 2);
}

struct THeaderCase {
    const char* Name;
    TDateTime IssueDate;
    const char* Expected;
};

class RunningHeader : public RendererFrame, public testing::WithParamInterface<THeaderCase> {};

TEST_P(RunningHeader, NamesSellerDocumentAndDate)
{
    Inv.IssueDate = GetParam().IssueDate;
    TPageFrame& r = Started();
    r.ContinuationPage();
    const TPageDrawing page = Page(1);
    const TPageText* seller = page.Find("Muster GmbH");
    ASSERT_NE(seller, nullptr) << page.AllText();
    EXPECT_EQ(seller->Font, "F2");
    EXPECT_DOUBLE_EQ(seller->X, 20);
    // The seller is bold at x 20 on header baseline 14; the title shares that baseline in the
    // muted colour, a grey rule follows at 16.5 and the body resumes at 26.
    EXPECT_DOUBLE_EQ(seller->Y, 14);
    const TPageText* title = page.Find(GetParam().Expected);
    ASSERT_NE(title, nullptr) << page.AllText();
    EXPECT_EQ(title->Color, kInkMuted);
    EXPECT_DOUBLE_EQ(title->Y, 14);
    ASSERT_EQ(page.Lines.size(), 1u);
    EXPECT_DOUBLE_EQ(page.Lines[0].Y1, 16.5);
    EXPECT_EQ(page.Lines[0].Color, (TRgb{200, 200, 200}));
    EXPECT_DOUBLE_EQ(r.Y(), 26);
}

INSTANTIATE_TEST_SUITE_P(IssueDate, RunningHeader,
                         testing::Values(THeaderCase{"WithDate", EncodeDate(2025, 3, 7),
                                                     "Rechnung Nr. R-2025-001 vom 07.03.2025 – Fortsetzung"},
                                         THeaderCase{"WithoutDate", 0, "Rechnung Nr. R-2025-001 vom  – Fortsetzung"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RendererFrame, ALongSellerNameGivesWayToTheRunningTitle)
{
    Inv.Seller.Name = "Norddeutsche Maschinenbau- und Anlagenvertriebsgesellschaft mbH & Co. KG";
    TPageFrame& r = Started();
    r.ContinuationPage();
    const TPageDrawing page = Page(1);
    ASSERT_EQ(page.Texts.size(), 2u);
    const std::string& name = page.Texts[0].Text;
    // The ellipsis takes three bytes in UTF-8, hence the three-byte suffix.
    EXPECT_EQ(name.substr(name.size() - 3), "…");
    r.UseFont(true, 9);
    // The shortened name plus a 4 mm gap ends before the title's start.
    EXPECT_LE(20 + r.TextWidth(name) + 4, page.Texts[1].X + 0.01);
}

TEST_F(RendererFrame, ALongLabelIsShortenedBeforeTheValueColumn)
{
    TPageFrame& r = Started();
    r.MoveTo(100);
    r.LabelValue("843312_2021-09-30_HU_E-INVOICE_21-620198615-006.pdf", "Rechnung");
    const TPageDrawing page = Page(0);
    const std::string& label = page.Texts[0].Text;
    EXPECT_EQ(label.substr(0, 10), "843312_202");
    EXPECT_EQ(label.substr(label.size() - 3), "…");
    r.UseFont(false, 8.5);
    // The label keeps its start and is shortened to at most 43 mm in the regular 8.5 pt font.
    EXPECT_LE(r.TextWidth(label), 43);
}

TEST_F(RendererFrame, APageTurnClosesInItsReserveAndOpensUnderTheRunningHeaderUntilCleared)
{
    TPageFrame& r = Started();
    // Sets a 4 mm reserve at the page foot; the first callback closes a page inside it, and the
    // second opens the next page under the running header.
    r.SetPageTurn(
        4,
        [](TPageFrame& f) {
            f.UseFont(true, 8);
            f.Text(21, f.Y(), "Schluss");
        },
        [](TPageFrame& f) {
            f.UseFont(true, 8);
            f.Text(21, f.Y(), "Kopf");
            f.MoveDown(6.5);
        });
    // 260.01 + 4 passes 264, the limit less the reserve, so the closer draws at 260.01, and the
    // opener draws at 26 and then moves down 6.5 to 32.5.
    r.MoveTo(260.01);
    r.EnsureSpace(4);  // would reach 0.01 mm into the reserve
    const TPageDrawing first = Page(0);
    ASSERT_NE(first.Find("Schluss"), nullptr) << first.AllText();
    EXPECT_DOUBLE_EQ(first.Find("Schluss")->Y, 260.01);
    const TPageDrawing second = Page(1);
    ASSERT_NE(second.Find("Kopf"), nullptr) << second.AllText();
    EXPECT_DOUBLE_EQ(second.Find("Kopf")->Y, 26);
    EXPECT_DOUBLE_EQ(r.Y(), 32.5);
    r.ClearPageTurn();
    // Once cleared, the reserve no longer counts: 264 + 4 reaches only 268 and fits, and a new
    // continuation page gets no opener.
    r.MoveTo(264);
    r.EnsureSpace(4);
    EXPECT_EQ(PageCount(), 2);
    r.ContinuationPage();
    EXPECT_EQ(Page(2).Find("Kopf"), nullptr);
    EXPECT_DOUBLE_EQ(r.Y(), 26);
}

TEST_F(RendererFrame, WrapLinesKeepsBlankLinesAndDropsCarriageReturns)
{
    TPageFrame& r = Started();
    r.UseFont(false, 9);
    // Carriage returns are dropped, so the two CRLFs give one blank line between a and b; empty
    // input still gives one empty line.
    EXPECT_EQ(r.WrapLines("a\r\n\r\nb", 100), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(r.WrapLines("", 100), (std::vector<std::string>{""}));
}

TEST_F(RendererFrame, LabelValueDrawsLabelOnceAndWrapsTheValueAt125)
{
    TPageFrame& r = Started();
    r.MoveTo(100);
    // A value made only of spaces draws neither label nor value and leaves y at 100.
    r.LabelValue("Leer", "   ");
    EXPECT_DOUBLE_EQ(r.Y(), 100);
    const std::string longValue(40, 'x');
    r.LabelValue("Zahlungsbedingungen", longValue + " " + longValue + " " + longValue);
    const TPageDrawing page = Page(0);
    EXPECT_EQ(page.Find("Leer"), nullptr);
    const TPageText* label = page.Find("Zahlungsbedingungen");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Color, kInkMuted);
    EXPECT_DOUBLE_EQ(label->X, 20);
    size_t valueLines = 0;
    for (const TPageText& t : page.Texts)
        if (t.X == 65) {
            EXPECT_EQ(t.Color, kInkText);
            ++valueLines;
        }
    EXPECT_GE(valueLines, 2u);
    // Each wrapped value line at x 65 moves y down by 3.655 mm.
    EXPECT_NEAR(r.Y(), 100 + static_cast<double>(valueLines) * 3.655, 1e-9);
}

TEST_F(RendererFrame, ALabelledValueBrokenByThePageKeepsItsLabelOnThePreviousPage)
{
    TPageFrame& r = Started();
    r.MoveTo(264);
    // From 264 only the first value line fits; the label stays with it, and the second line opens
    // page two at 26 without the label.
    r.LabelValue("Zahlungsbedingungen", "erste\nzweite");
    const TPageDrawing first = Page(0);
    const TPageDrawing second = Page(1);
    EXPECT_NE(first.Find("Zahlungsbedingungen"), nullptr);
    EXPECT_NE(first.Find("erste"), nullptr);
    ASSERT_NE(second.Find("zweite"), nullptr);
    EXPECT_DOUBLE_EQ(second.Find("zweite")->Y, 26);
}

TEST_F(RendererFrame, SectionTitleIsGreenWithARule)
{
    TPageFrame& r = Started();
    r.MoveTo(100);
    r.SectionTitle("Zahlungsinformationen");
    const TPageDrawing page = Page(0);
    const TPageText* title = page.Find("Zahlungsinformationen");
    ASSERT_NE(title, nullptr);
    // From 100 the title sits at 103.5, the accent rule at 105 runs to x 190, and y ends 4.5 below
    // the rule, at 109.5.
    EXPECT_DOUBLE_EQ(title->Y, 103.5);
    EXPECT_EQ(title->Font, "F2");
    EXPECT_EQ(title->Size, 10);
    EXPECT_EQ(title->Color, kInkAccent);
    ASSERT_EQ(page.Lines.size(), 1u);
    EXPECT_DOUBLE_EQ(page.Lines[0].Y1, 105);
    EXPECT_DOUBLE_EQ(page.Lines[0].X2, 190);
    EXPECT_EQ(page.Lines[0].Color, kInkAccent);
    EXPECT_DOUBLE_EQ(r.Y(), 109.5);
}

TEST_F(RendererFrame, MeasuringABlockDrawsNothingBreaksNothingAndGivesTheHeightItDraws)
{
    Inv.PaymentTerms =
        "Zahlbar innerhalb von 30 Tagen ohne Abzug. Bei Zahlung innerhalb von 10 Tagen gewähren wir "
        "2 % Skonto auf den Rechnungsbetrag, sofern keine älteren Rechnungen offen sind.";
    TPageFrame& r = Started();
    const auto payment = [this](TPageFrame& f) { DrawPayment(f, Inv); };

    r.MoveTo(250);
    // At 250 the text would run past 268, yet Measure adds no page, writes no content and restores
    // y.
    const double atTheEnd = r.Measure(payment);
    EXPECT_EQ(PageCount(), 1);
    EXPECT_EQ(Content(0), "");
    EXPECT_DOUBLE_EQ(r.Y(), 250);

    r.MoveTo(40);
    const double height = r.Measure(payment);
    // The height does not depend on where it is measured, and drawing at 40 moves y down by
    // exactly that height.
    EXPECT_NEAR(atTheEnd, height, 1e-9);
    payment(r);
    EXPECT_NEAR(r.Y() - 40, height, 1e-9);
    EXPECT_NE(Page(0).Find("Zahlungsinformationen"), nullptr);
}

}  // namespace
