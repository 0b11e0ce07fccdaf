#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "InvoiceFixtures.h"
#include "TestFrame.h"
#include "render/InvoiceBlocks.h"
#include "render/girocode/GiroCode.h"

namespace {

enum class TForm { Usual, Compact };

struct THoleCase {
    const char* Name;
    bool GiroCode;
    int DetailRows;  // rows under "Weitere Angaben", 1 to 5
    std::string PaymentTerms;
    bool VatNote;
    // Where the section after the payment ends the page (mm below the code), or 0 for a page with room.
    double TightBelowCode;
    bool HoleLeft;  // the payment column ends above the code, with nothing under the totals
    bool InHole;
    TForm Form;
};

// The sample invoice with its further details grown to the given number of rows.
TXInvoice WithDetailRows(int rows)
{
    TXInvoice inv = SampleInvoice();
    if (rows >= 1)
        inv.Buyer.VatId = "DE987654321";
    if (rows >= 2)
        inv.Buyer.ContactPhone = "089 765432";
    if (rows >= 3)
        inv.Buyer.EndpointId = "einkauf@kunde.de";
    if (rows >= 4)
        inv.Buyer.TradingName = "Kunde Handel";
    if (rows >= 5)
        inv.Seller.TradingName = "Muster Versand";
    return inv;
}

// The right end of the rule under a heading drawn at this baseline, or 0.
double RuleEnd(const TPageDrawing& page, const TPageText& heading)
{
    for (const TPageLine& rule : page.Lines)
        if (rule.Y1 > heading.Y && rule.Y1 < heading.Y + 1.6 && std::abs(rule.X1 - heading.X) < 1e-6)
            return rule.X2;
    return 0;
}

class ClosingInHole : public testing::TestWithParam<THoleCase> {};

// The payment section beside the totals (from 100 mm down, the sample's code under the amount
// due leaves a hole of two usual rows below its heading), then the closing sections in the
// renderer's order.
TEST_P(ClosingInHole, TheFirstSectionsStandInTheFreeColumnBesideTheCodeWhereTheyFitWhole)
{
    const THoleCase& c = GetParam();
    TXInvoice inv = WithDetailRows(c.DetailRows);
    if (!c.PaymentTerms.empty())
        inv.PaymentTerms = c.PaymentTerms;
    if (c.VatNote)
        inv.Vats.front().ExemptReason = "Leistung an einen Unternehmer im übrigen Gemeinschaftsgebiet";
    TTestFrame t(inv);
    t.Frame.MoveTo(100);
    const TPaymentBeside beside =
        DrawTotalsWithPaymentBeside(t.Frame, inv, c.GiroCode ? GiroCodeFor(inv) : std::nullopt, 0);
    ASSERT_TRUE(beside.Drawn);
    EXPECT_EQ(beside.Hole.has_value(), c.HoleLeft);
    if (c.TightBelowCode > 0)
        t.Frame.SetBottomLimit(t.Frame.Y() + c.TightBelowCode);
    DrawAfterPaymentBeside(t.Frame, inv, beside.Hole);

    ASSERT_EQ(t.PageCount(), 1);
    const TPageDrawing page = t.Page(0);
    const TPageText* details = page.Find("Weitere Angaben");
    const TPageText* electronic = page.Find("Elektronische Rechnung");
    const TPageText* due = page.Find("Zahlbetrag");
    ASSERT_TRUE(details && electronic && due) << page.AllText();
    EXPECT_EQ(details->Size, c.Form == TForm::Usual ? 10 : 8.5);
    // The lowest text of each column above the closing sections: the payment rows on the left,
    // the totals and the code's caption on the right.
    double paymentEnd = 0;
    double rightEnd = due->Y;
    for (const TPageText& text : page.Texts) {
        if (text.Y >= details->Y - 1e-6)
            continue;
        double& end = text.X < 100 ? paymentEnd : rightEnd;
        end = std::max(end, text.Y);
    }
    const TCodeBox code = CodeOn(page);
    if (c.GiroCode)
        rightEnd = std::max(rightEnd, code.Bottom);

    // The section's rows: every text from its heading down to the next heading.
    double lowest = details->Y;
    t.Frame.UseFont(false, 8.5);
    for (const TPageText& text : page.Texts) {
        if (text.Y < details->Y - 1e-6 || text.Y >= electronic->Y - 1e-6)
            continue;
        lowest = std::max(lowest, text.Y);
        if (c.InHole && text.X < 100) {
            t.Frame.UseFont(text.Font == "F2", text.Size);
            EXPECT_LE(text.X + t.Frame.TextWidth(text.Text), 103 + 1e-6) << text.Text << " leaves the column";
        }
    }
    if (c.InHole) {
        EXPECT_GT(details->Y, paymentEnd) << "below the payment rows";
        EXPECT_LT(lowest, code.Bottom) << "whole beside the code";
        EXPECT_LE(RuleEnd(page, *details), 103) << "the heading rules the column only";
    } else {
        EXPECT_GT(details->Y, std::max(paymentEnd, rightEnd)) << "below the lower of the two columns";
        EXPECT_NEAR(RuleEnd(page, *details), 190, 1e-6) << "at full width";
    }
    // The block after it always starts below both columns, at full width.
    EXPECT_GT(electronic->Y, std::max(rightEnd, lowest));
    EXPECT_GT(RuleEnd(page, *electronic), 180);
}

// Terms that take six rows in the payment column, which then ends below the code (the code
// itself does not grow with them, as it would with a longer purpose).
const std::string kTermsBelowTheCode =
    "Zahlbar innerhalb von 30 Tagen\n3 % Skonto bis 10 Tage\n2 % Skonto bis 14 Tage\n"
    "1 % Skonto bis 21 Tage\nTeilzahlung nach Absprache\nVerzugszinsen 9 %";

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosingInHole,
    testing::Values(THoleCase{"TwoRowsFillTheHole", true, 2, "", false, 0, true, true, TForm::Usual},
                    THoleCase{"OneRowTooMany", true, 3, "", false, 0, true, false, TForm::Usual},
                    // On a full page the form choice sets the section small, and small it fits.
                    THoleCase{"CompactWhereThePageIsFull", true, 3, "", false, 27, true, true, TForm::Compact},
                    THoleCase{"CompactStillTooTall", true, 5, "", false, 40, true, false, TForm::Compact},
                    THoleCase{"NoHoleBesideTheCode", true, 1, kTermsBelowTheCode, false, 0, false, false, TForm::Usual},
                    THoleCase{"NoCode", false, 1, "", false, 0, false, false, TForm::Usual},
                    THoleCase{"VatNoteUnderTheTotals", true, 1, "", true, 0, false, false, TForm::Usual}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
