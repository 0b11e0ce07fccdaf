#include <cmath>

#include "model/CodeLists.h"
#include "render/GermanFormat.h"
#include "render/InvoiceBlocks.h"
#include "render/RenderText.h"

namespace {

void TotalRow(TPageFrame& frame, const std::string& label, const std::string& value, bool bold, double size)
{
    frame.EnsureSpace(TPageFrame::LineHeight(size) + 1);
    frame.UseFont(bold, size);
    frame.InkText();
    frame.Text(108, frame.Y(), label);
    frame.TextRight(kRightEdge, frame.Y(), value);
    frame.MoveDown(TPageFrame::LineHeight(size) + 0.9);
}

std::string ShortenedLabel(TPageFrame& frame, const std::string& label)
{
    frame.UseFont(false, 9);
    return frame.FitWidth(label, 58);
}

}  // namespace

void DrawTotals(TPageFrame& frame, const TXInvoice& inv)
{
    const auto money = [&inv](double value) { return GermanAmount(value) + " " + inv.Currency; };
    const double rows = static_cast<double>(inv.AllowCharges.size() + inv.Vats.size() + 6);
    frame.EnsureSpace(5 * rows + 8);
    frame.MoveDown(2);

    TotalRow(frame, "Summe Positionen (netto)", money(inv.LineTotal), false, 9);

    for (const TXAllowCharge& ac : inv.AllowCharges) {
        std::string label = (ac.IsCharge ? "zzgl. " : "abzgl. ") + AllowChargeReason(ac);
        if (ac.HasPercent)
            label += " " + GermanPercent(ac.Percent);
        if (ac.HasVatRate && ac.VatCategory == "S")
            label += " (USt. " + GermanPercent(ac.VatRate) + ")";
        const std::string value = ac.IsCharge ? money(ac.Amount) : "\u2013 " + money(ac.Amount);
        TotalRow(frame, ShortenedLabel(frame, label), value, false, 9);
    }

    if (!inv.AllowCharges.empty() || std::fabs(inv.TaxBasisTotal - inv.LineTotal) > 0.004)
        TotalRow(frame, "Gesamtbetrag netto", money(inv.TaxBasisTotal), true, 9);

    for (const TXVat& vat : inv.Vats) {
        std::string label;
        if (vat.Category == "S")
            label = "zzgl. USt. " + GermanPercent(vat.Rate);
        else if (vat.HasRate && vat.Category != "O")
            label = VatCategoryName(vat.Category) + " " + GermanPercent(vat.Rate);
        else
            label = VatCategoryName(vat.Category);
        label += " auf " + GermanAmount(vat.Basis);
        TotalRow(frame, ShortenedLabel(frame, label), money(vat.Amount), false, 9);
    }

    frame.Stroke(120, 120, 120);
    frame.Rule(108, frame.Y() - 2.8, kRightEdge, frame.Y() - 2.8, 0.25);
    frame.MoveDown(0.8);
    TotalRow(frame, "Gesamtbetrag", money(inv.GrandTotal), true, 10);

    if (inv.HasTaxTotalTaxCurrency)
        TotalRow(frame, "Umsatzsteuer in " + inv.TaxCurrency,
                 GermanAmount(inv.TaxTotalTaxCurrency) + " " + inv.TaxCurrency, false, 9);
    if (inv.Prepaid != 0)
        TotalRow(frame, "abzgl. bereits gezahlt", "\u2013 " + money(inv.Prepaid), false, 9);
    if (inv.Rounding != 0)
        TotalRow(frame, "Rundung", money(inv.Rounding), false, 9);

    frame.EnsureSpace(10);
    frame.MoveDown(1.5);
    const double dueY = frame.Y();
    frame.Fill(236, 240, 233);
    frame.FillRect(106, dueY - 5, 85, 7.4);
    frame.Fill(82, 159, 53);
    frame.FillRect(106, dueY - 5, 0.9, 7.4);
    frame.UseFont(true, 11);
    frame.InkText();
    frame.Text(108, dueY, inv.DuePayable < 0 ? "Gutschriftbetrag" : "Zahlbetrag");
    frame.TextRight(189.5, dueY, money(inv.DuePayable));
    frame.MoveDown(8);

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
