/*
 * Draws the totals in the right column from x = 108. Rows run from the line sum through each
 * document allowance or charge, the net total and one row per VAT breakdown. Below a rule come the
 * grand total and the optional tax-currency, prepaid and rounding rows. A shaded box with the
 * amount due and any VAT exemption notes follow. Every row goes through TotalRow, which keeps it
 * whole on a page and advances Y. ShortenedTotalsLabel cuts long labels with an ellipsis to 58 mm.
 */
#include <cmath>

#include "model/CodeLists.h"
#include "render/GermanFormat.h"
#include "render/RenderText.h"
#include "render/Renderer.h"

std::string TRenderer::ShortenedTotalsLabel(const std::string& label)
{
    UseFont(false, 9);
    // Sets 9 pt regular first, so the label is measured in the face the rows using it are drawn
    // in.
    return ShortenToWidth(label, 58, [this](const std::string& s) { return Doc->TextWidth(s); });
}

void TRenderer::TotalRow(const std::string& label, const std::string& value, bool bold, double size)
{
    EnsureSpace(LineHeight(size) + 1);
    UseFont(bold, size);
    InkText();
    Doc->TextOut(108, Y, label);
    Doc->TextRight(kRightEdge, Y, value);
    Y += LineHeight(size) + 0.9;
}

void TRenderer::DrawTotals()
{
    const double rows = static_cast<double>(Inv.AllowCharges.size() + Inv.Vats.size() + 6);
    // 5 mm are reserved per expected row plus 8 mm, with six fixed rows. Example: one allowance
    // and two VAT rates give 9 rows, so 53 mm.
    EnsureSpace(5 * rows + 8);
    Y += 2;

    TotalRow("Summe Positionen (netto)", FmtMoney(Inv.LineTotal), false, 9);

    for (const TXAllowCharge& ac : Inv.AllowCharges) {
        std::string label = (ac.IsCharge ? "zzgl. " : "abzgl. ") + AllowChargeReason(ac);
        if (ac.HasPercent)
            label += " " + FmtPercent(ac.Percent);
        // The VAT rate is named only for standard-rated (S) allowances and charges.
        if (ac.HasVatRate && ac.VatCategory == "S")
            label += " (USt. " + FmtPercent(ac.VatRate) + ")";
        const std::string value = ac.IsCharge ? FmtMoney(ac.Amount) : "\u2013 " + FmtMoney(ac.Amount);
        TotalRow(ShortenedTotalsLabel(label), value, false, 9);
    }

    // A difference above 0.004 shows the net total, while sub-cent floating-point noise does not.
    if (!Inv.AllowCharges.empty() || std::fabs(Inv.TaxBasisTotal - Inv.LineTotal) > 0.004)
        TotalRow("Gesamtbetrag netto", FmtMoney(Inv.TaxBasisTotal), true, 9);

    for (const TXVat& vat : Inv.Vats) {
        std::string label;
        // Category S reads "zzgl. USt." with its rate. Other categories use their name, with the
        // rate only when one is set and the category is not O.
        if (vat.Category == "S")
            label = "zzgl. USt. " + FmtPercent(vat.Rate);
        else if (vat.HasRate && vat.Category != "O")
            label = VatCategoryName(vat.Category) + " " + FmtPercent(vat.Rate);
        else
            label = VatCategoryName(vat.Category);
        label += " auf " + FmtAmount(vat.Basis);
        TotalRow(ShortenedTotalsLabel(label), FmtMoney(vat.Amount), false, 9);
    }

    Doc->SetStrokeColor(120, 120, 120);
    // The rule sits 2.8 mm above Y, between the last VAT row and the grand total.
    Doc->Line(108, Y - 2.8, kRightEdge, Y - 2.8, 0.25);
    Y += 0.8;
    TotalRow("Gesamtbetrag", FmtMoney(Inv.GrandTotal), true, 10);

    if (Inv.HasTaxTotalTaxCurrency)
        TotalRow("Umsatzsteuer in " + Inv.TaxCurrency, FmtAmount(Inv.TaxTotalTaxCurrency) + " " + Inv.TaxCurrency,
                 false, 9);
    if (Inv.Prepaid != 0)
        TotalRow("abzgl. bereits gezahlt", "\u2013 " + FmtMoney(Inv.Prepaid), false, 9);
    if (Inv.Rounding != 0)
        TotalRow("Rundung", FmtMoney(Inv.Rounding), false, 9);

    EnsureSpace(10);
    Y += 1.5;
    Doc->SetColor(236, 240, 233);
    Doc->FillRect(106, Y - 5, 85, 7.4);
    Doc->SetColor(82, 159, 53);
    Doc->FillRect(106, Y - 5, 0.9, 7.4);
    UseFont(true, 11);
    InkText();
    // A negative amount due is labelled as a credit.
    Doc->TextOut(108, Y, Inv.DuePayable < 0 ? "Gutschriftbetrag" : "Zahlbetrag");
    Doc->TextRight(189.5, Y, FmtMoney(Inv.DuePayable));
    Y += 8;

    for (const TXVat& vat : Inv.Vats) {
        // A note is printed for each VAT breakdown that has an exemption reason or code, or whose
        // category is AE, K or G even without one.
        if (vat.ExemptReason.empty() && vat.ExemptCode.empty() && vat.Category != "AE" && vat.Category != "K" &&
            vat.Category != "G")
            continue;
        std::string text = vat.ExemptReason.empty() ? VatCategoryName(vat.Category) : vat.ExemptReason;
        if (!vat.ExemptCode.empty())
            text += " (" + vat.ExemptCode + ")";
        Paragraph("Hinweis zur Umsatzsteuer: " + text, false, true, kLeftEdge, kContentWidth, 8.5);
    }
}
