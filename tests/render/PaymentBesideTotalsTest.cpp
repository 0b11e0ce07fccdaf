/*
 * Checks where the payment section is placed relative to the invoice totals.
 * DrawTotalsWithPaymentBeside either draws the totals with the payment section in a left column
 * and reports Drawn, or draws nothing, after which the test draws the totals and the after-totals
 * blocks itself in the usual order. The parameterised cases vary the GiroCode, the length of the
 * remittance text and the starting cursor, then check the chosen placement, the column bounds and
 * that the next block starts below everything drawn. Further tests check the code's position under
 * the amount due, how the closing height passed as the last argument decides placement for a long
 * section, and that a wider font keeps labels whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>

#include "InvoiceFixtures.h"
#include "TestFrame.h"
#include "render/InvoiceBlocks.h"
#include "render/girocode/GiroCode.h"
#include "render/Renderer.h"

namespace {

// The placement a case expects; Beside is compared with the Drawn flag.
enum class TPlace { Beside, Below };

// One row of the parameter table; Name becomes the test's suffix through the name generator at the
// instantiation.
struct TBesideCase {
    const char* Name;
    // Whether a GiroCode for the invoice is passed; nullopt otherwise.
    bool GiroCode;
    std::string RemittanceInfo;
    double Top;  // the cursor where the totals start
    TPlace Expected;
};

class PaymentBesideTotals : public testing::TestWithParam<TBesideCase> {};

// Draws the totals the way the renderer does and reports where the payment section went.
TEST_P(PaymentBesideTotals, StandsLeftOfTheTotalsWhereItFitsWithTheQrCodeUnderThem)
{
    // Each case works on its own invoice and frame, so the remittance text and cursor of one case
    // cannot leak into another.
    const TBesideCase& c = GetParam();
    TXInvoice inv = SampleInvoice();
    inv.RemittanceInfo = c.RemittanceInfo;
    TTestFrame t(inv);
    // Later cases start at 225 and 240 to run short of room on the page.
    t.Frame.MoveTo(c.Top);
    // The last argument is the closing height that the long-section test below varies; 0 here.
    const bool beside =
        DrawTotalsWithPaymentBeside(t.Frame, inv, c.GiroCode ? GiroCodeFor(inv) : std::nullopt, 0).Drawn;
    // The fallback runs both draw steps so that `end` is measured after all drawing in either
    // branch.
    if (!beside) {
        // Nothing drawn: the usual order takes over.
        EXPECT_DOUBLE_EQ(t.Frame.Y(), c.Top);
        EXPECT_TRUE(t.Page(0).Texts.empty()) << t.Page(0).AllText();
        DrawTotals(t.Frame, inv);
        DrawAfterTotals(t.Frame, inv, c.GiroCode ? GiroCodeFor(inv) : std::nullopt);
    }
    // Cursor after whichever path drew; it must end up below both columns.
    const double end = t.Frame.Y();
    // ASSERT so that a wrong placement stops the case before the checks that assume one or the
    // other.
    ASSERT_EQ(beside, c.Expected == TPlace::Beside);

    if (!beside) {
        // Below the amount due, on its page or a later one.
        const auto place = [&t](const std::string& text) {
            for (int i = 0; i < t.PageCount(); ++i)
                if (const TPageText* found = t.Page(i).Find(text))
                    return std::make_pair(i, found->Y);
            return std::make_pair(-1, 0.0);
        };
        EXPECT_NE(place("Zahlbetrag").first, -1);
        EXPECT_GT(place("Zahlungsinformationen"), place("Zahlbetrag"));
        return;
    }
    // The beside form is only drawn when everything stays on one page.
    ASSERT_EQ(t.PageCount(), 1);
    const TPageDrawing page = t.Page(0);
    const TPageText* heading = page.Find("Zahlungsinformationen");
    const TPageText* firstTotal = page.Find("Summe Positionen (netto)");
    const TPageText* due = page.Find("Zahlbetrag");
    ASSERT_TRUE(heading && firstTotal && due) << page.AllText();
    EXPECT_NEAR(heading->Y, firstTotal->Y, 1e-9) << "level with the first totals row";
    // 20 is the left edge of the text area, the same bound the corpus test's margin check uses.
    EXPECT_DOUBLE_EQ(heading->X, 20);
    // Every row of the section stays in the left column, clear of the totals and the due box.
    double lowest = due->Y;
    // Left-column rows are measured in the regular face at 8.5 pt.
    t.Frame.UseFont(false, 8.5);
    for (const TPageText& text : page.Texts) {
        // Texts from the heading downwards (Y grows down the page; the 1e-9 tolerance keeps the
        // heading itself) and starting left of 100 belong to the payment column; each must end by
        // 103.
        if (text.Y > heading->Y - 1e-9 && text.X < 100) {
            EXPECT_LE(text.X + t.Frame.TextWidth(text.Text), 103 + 1e-6) << text.Text;
            // `lowest` ends as the lower of the amount-due row and the last payment row.
            lowest = std::max(lowest, text.Y);
        }
    }
    for (const TPageLine& rule : page.Lines) {
        if (std::abs(rule.Y1 - heading->Y - 1.5) < 1e-6) {
            EXPECT_LE(rule.X2, 103) << "the heading's rule ends at the column";
        }
    }
    EXPECT_NE(page.Find("IBAN"), nullptr);
    // The next block starts below the longer of the two.
    EXPECT_GT(end, lowest);
}

// Long enough that the section cannot stand beside the totals; doubled, it is too long even when
// the code takes the right column.
const std::string kLongPurpose =
    "Rechnung 4711 vom 3. März, Kundennummer 12345, Auftrag 98765, Lieferscheine 1001, 1002, 1003, 1004, 1005, "
    "1006 und 1007, bitte bei Zahlung unbedingt vollständig angeben, damit wir die Zahlung zuordnen können";

// At 225 the totals alone still fit, but not the code below them; at 240 not even the totals do.
INSTANTIATE_TEST_SUITE_P(Cases, PaymentBesideTotals,
                         testing::Values(TBesideCase{"FitsBesideTheTotals", false, "", 100, TPlace::Beside},
                                         TBesideCase{"WrappedPurposeStillFits", false,
                                                     "Rechnung 4711, Kundennummer 12345, Auftrag 98765", 100,
                                                     TPlace::Beside},
                                         TBesideCase{"TooLongForBeside", false, kLongPurpose, 100, TPlace::Below},
                                         TBesideCase{"QrCodeUnderTheAmountDue", true, "", 100, TPlace::Beside},
                                         TBesideCase{"QrCodeWithAPurposeTooLongBeside", true,
                                                     kLongPurpose + " " + kLongPurpose, 100, TPlace::Below},
                                         // The totals alone would fit here, the code under them not.
                                         TBesideCase{"NoRoomForTheQrCode", true, "", 225, TPlace::Below},
                                         TBesideCase{"RoomWithoutTheQrCode", false, "", 225, TPlace::Beside},
                                         TBesideCase{"NoRoomLeftOnThePage", false, "", 240, TPlace::Below}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Checks the geometry of the beside form with a GiroCode, starting at cursor 100 like the
// parameter cases.
TEST(PaymentBesideTotals, QrCodeStandsUnderTheAmountDueWithItsCaptionInTheRightColumn)
{
    const TXInvoice inv = SampleInvoice();
    TTestFrame t(inv);
    t.Frame.MoveTo(100);
    ASSERT_TRUE(DrawTotalsWithPaymentBeside(t.Frame, inv, GiroCodeFor(inv), 0).Drawn);
    const TPageDrawing page = t.Page(0);
    const TPageText* due = page.Find("Zahlbetrag");
    const TPageText* caption = page.Find("GiroCode \u2013 mit der Banking-App scannen");
    ASSERT_TRUE(due && caption) << page.AllText();
    // CodeOn gives the box of the drawn code; its Right must sit on the right edge at 190.
    const TCodeBox code = CodeOn(page);
    // More than 2.4 below the amount-due baseline, so the code does not touch that box.
    EXPECT_GT(code.Top, due->Y + 2.4) << "below the amount-due box";
    EXPECT_NEAR(code.Right, 190, 0.01);
    // The caption is measured in the regular face at 7 pt.
    t.Frame.UseFont(false, 7);
    EXPECT_GE(caption->X, 106) << "the caption stays in the totals column";
    const double captionEnd = caption->X + t.Frame.TextWidth(caption->Text);
    // The caption must end between 5 and 2 left of code.Left: near enough to belong to the code,
    // clear of its quiet zone.
    EXPECT_LT(captionEnd, code.Left - 2) << "clear of the quiet zone";
    EXPECT_GT(captionEnd, code.Left - 5) << "close to the code it names";
    EXPECT_GT(t.Frame.Y(), std::max(code.Bottom, caption->Y)) << "the next block starts below code and caption";
}

// A section much taller than the totals, with the room the closing sections need below.
struct TLongCase {
    const char* Name;
    // Also the per-case amount by which the closing height exceeds the room left.
    double Shortfall;  // closing height beyond what the usual order (0) or the beside form (1) leaves
    // Picks whether the shortfall is measured against the height of the beside form or of the
    // usual order.
    bool AgainstBeside;
    // The Drawn result the case expects.
    bool Beside;
};

TEST(PaymentBesideTotals, ALongSectionStandsBesideOnlyWhereThatKeepsTheRestOnThePage)
{
    TXInvoice inv = SampleInvoice();
    inv.RemittanceInfo = kLongPurpose;
    const double top = 100;
    // 268 is the lowest body baseline (the footer test checks this too); with top 100 the page
    // leaves 168 for totals, payment and closing sections.
    const double room = 268 - top;
    double below = 0;
    double beside = 0;
    {
        TTestFrame t(inv);
        t.Frame.MoveTo(top);
        // Height of the usual order: totals, then the payment block without a code.
        below = t.Frame.Measure([&inv](TPageFrame& f) {
            DrawTotals(f, inv);
            DrawPaymentBlock(f, inv, std::nullopt);
        });
        // A closing height 0.01 more than the usual order leaves forces the beside form, which
        // also gives its height.
        ASSERT_TRUE(DrawTotalsWithPaymentBeside(t.Frame, inv, std::nullopt, room - below + 0.01).Drawn);
        beside = t.Frame.Y() - top;
        // The beside form must be the shorter, or no closing height could favour it.
        ASSERT_LT(beside, below);
    }
    // Where the usual order keeps the page, the long section goes below the totals, as where there is
    // no rest at all (the case TooLongForBeside above).
    for (const TLongCase& c :
         {TLongCase{"RestFitsInTheUsualOrder", 0, false, false},
          TLongCase{"UsualOrderOneHundredthShort", 0.01, false, true}, TLongCase{"ExactlyFullBeside", 0, true, true},
          TLongCase{"NotEvenBeside", 0.01, true, false}}) {
        TTestFrame t(inv);
        t.Frame.MoveTo(top);
        // Worked through the four cases: room − below leaves the usual order exactly full, so the
        // section goes below; 0.01 more tips it beside; room − beside exactly fills the beside
        // form, still beside; 0.01 more fits neither, so below again.
        const double closing = room - (c.AgainstBeside ? beside : below) + c.Shortfall;
        EXPECT_EQ(DrawTotalsWithPaymentBeside(t.Frame, inv, std::nullopt, closing).Drawn, c.Beside) << c.Name;
    }
}

TEST(PaymentBesideTotals, InAWiderFontTheLabelsStayWholeAndTheValuesMoveRight)
{
    TXInvoice inv = SampleInvoice();
    inv.PaymentTerms = "Zahlbar innerhalb von 14 Tagen";
    // Renders the whole invoice in DejaVu Sans, whose glyphs are wider than the test font's.
    TRenderer renderer(inv, "DejaVu Sans");
    renderer.DrawPages();
    const TPageDrawing page = ReadPage(renderer.Document(), 0);
    const TPageText* heading = page.Find("Zahlungsinformationen");
    const TPageText* label = page.Find("Zahlungsbedingungen");
    const TPageText* value = page.FindContaining("Zahlbar");
    ASSERT_TRUE(heading && label && value) << page.AllText();
    EXPECT_NEAR(heading->Y, page.Find("Summe Positionen (netto)")->Y, 1e-9) << "beside the totals";
    // The value column moves right past 52 so the longest label keeps its full width.
    EXPECT_GT(value->X, 52);
    // No ellipsis anywhere on the page means no label or value was shortened.
    EXPECT_EQ(page.FindContaining("\u2026"), nullptr) << page.AllText();
}

}  // namespace
