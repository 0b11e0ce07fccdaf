#include <cmath>

#include "model/CodeLists.h"
#include "render/AmountDueBox.h"
#include "base/GermanFormat.h"
#include "render/InvoiceBlocks.h"
#include "render/RenderText.h"
#include "render/TotalsLabels.h"

namespace {

constexpr double kLabelX = 108;
// Between two totals rows, on top of the line pitch.
constexpr double kRowGap = 0.5;
// Between the rule under the last line of the table and the first totals row.
constexpr double kGapAbove = 1;

// A label too long for the room left of its amount wraps onto further lines instead of being cut;
// the whole row is kept on one page.
void TotalRow(TPageFrame& frame, const std::string& label, const std::string& value, bool bold, double size)
{
    frame.UseFont(bold, size);
    const double labelWidth = kAmountRight - frame.TextWidth(value) - 3 - kLabelX;
    const std::vector<std::string> lines = frame.WrapLines(label, labelWidth);
    const double pitch = TPageFrame::LineHeight(size);
    frame.EnsureSpace(pitch * static_cast<double>(lines.size()) + kRowGap);
    frame.UseFont(bold, size);
    frame.InkText();
    frame.TextRight(kAmountRight, frame.Y(), value);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            frame.MoveDown(pitch);
        frame.Text(kLabelX, frame.Y(), lines[i]);
    }
    frame.MoveDown(pitch + kRowGap);
}

// A sum of the rows above it is printed where it tells more than the rows themselves: for two or
// more rows, or where the invoice states a sum that its rows do not add up to.
bool SumTellsMore(double sum, const std::vector<double>& rows)
{
    double added = 0;
    for (double row : rows)
        added += row;
    return rows.size() >= 2 || std::fabs(added - sum) > 0.004;
}

}  // namespace

double DrawTotalRows(TPageFrame& frame, const TXInvoice& inv)
{
    const auto money = [&inv](double value) { return GermanAmount(value) + " " + inv.Currency; };
    frame.MoveDown(kGapAbove);

    TotalRow(frame, "Summe Positionen (netto)", money(inv.LineTotal), false, 9);

    std::vector<double> allowances;
    std::vector<double> charges;
    for (const TXAllowCharge& ac : inv.AllowCharges) {
        (ac.IsCharge ? charges : allowances).push_back(ac.Amount);
        TotalRow(frame, AllowChargeLabel(ac), money(ac.IsCharge ? ac.Amount : -ac.Amount), false, 9);
    }
    if (SumTellsMore(inv.AllowanceTotal, allowances))
        TotalRow(frame, "Summe Nachlässe", money(-inv.AllowanceTotal), false, 9);
    if (SumTellsMore(inv.ChargeTotal, charges))
        TotalRow(frame, "Summe Zuschläge", money(inv.ChargeTotal), false, 9);

    if (!inv.AllowCharges.empty() || std::fabs(inv.TaxBasisTotal - inv.LineTotal) > 0.004)
        TotalRow(frame, "Gesamtbetrag netto", money(inv.TaxBasisTotal), true, 9);

    std::vector<double> vatAmounts;
    for (const TXVat& vat : inv.Vats) {
        vatAmounts.push_back(vat.Amount);
        TotalRow(frame, VatRowLabel(vat), money(vat.Amount), false, 9);
    }
    if (SumTellsMore(inv.TaxTotal, vatAmounts))
        TotalRow(frame, "Summe Umsatzsteuer", money(inv.TaxTotal), false, 9);

    frame.Stroke(120, 120, 120);
    frame.Rule(kLabelX, frame.Y() - 2.8, kRightEdge, frame.Y() - 2.8, 0.25);
    frame.MoveDown(0.8);
    TotalRow(frame, "Gesamtbetrag", money(inv.GrandTotal), true, 10);

    if (inv.HasTaxTotalTaxCurrency)
        TotalRow(frame, "Umsatzsteuer in " + inv.TaxCurrency,
                 GermanAmount(inv.TaxTotalTaxCurrency) + " " + inv.TaxCurrency, false, 9);
    if (inv.Prepaid != 0)
        TotalRow(frame, "abzgl. bereits gezahlt", money(-inv.Prepaid), false, 9);
    if (inv.Rounding != 0)
        TotalRow(frame, "Rundung", money(inv.Rounding), false, 9);

    // The box with the gap above it and the room below, up to the next block's baseline.
    const double dueBoxHeight = 1.5 + 7;
    frame.EnsureSpace(dueBoxHeight);
    frame.MoveDown(1.5);
    const double dueY = frame.Y();
    const TAmountDueBox due = AmountDueBox(inv);
    frame.Fill(236, 240, 233);
    frame.FillRect(106, dueY - 5, kRightEdge - 106, 7.4);
    frame.Fill(82, 159, 53);
    frame.FillRect(106, dueY - 5, 0.9, 7.4);
    frame.UseFont(true, 11);
    frame.InkText();
    frame.Text(kLabelX, dueY, due.Label);
    frame.TextRight(kAmountRight, dueY, money(due.Amount));
    frame.MoveDown(dueBoxHeight - 1.5);
    return dueY - 5 + 7.4;
}

double TotalsHeight(TPageFrame& frame, const TXInvoice& inv)
{
    return frame.Measure([&inv](TPageFrame& f) { DrawTotalRows(f, inv); });
}

void DrawTotals(TPageFrame& frame, const TXInvoice& inv)
{
    frame.EnsureSpace(TotalsHeight(frame, inv));
    DrawTotalRows(frame, inv);
    DrawVatNotes(frame, inv);
}

void DrawVatNotes(TPageFrame& frame, const TXInvoice& inv)
{
    for (const TXVat& vat : inv.Vats) {
        if (vat.ExemptReason.empty() && vat.ExemptCode.empty() && vat.Category != "AE" && vat.Category != "K" &&
            vat.Category != "G")
            continue;
        std::string text = vat.ExemptReason.empty() ? VatCategoryName(vat.Category) : vat.ExemptReason;
        if (!vat.ExemptCode.empty())
            text += " (" + vat.ExemptCode + ")";
        frame.Paragraph("Hinweis zur Umsatzsteuer: " + text, false, true, kLeftEdge, kContentWidth, 8.5);
    }
}
