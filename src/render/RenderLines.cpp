/*
 * Draws the invoice notes and the item table. DrawLines prints each note as a paragraph, then the
 * table header, then one row per item through DrawLine, with InTable set while the table is drawn.
 * DrawLine puts the numeric cells on the row's first baseline and the wrapped name from there
 * down. It adds an optional base-quantity hint, the description and the lines LineDetails gathers,
 * and ends with a thin rule. VatCell and LineDetails only build text; page breaks go through the
 * renderer's Y, EnsureSpace and Paragraph.
 */
#include <algorithm>
#include <cmath>

#include "model/CodeLists.h"
#include "render/GermanFormat.h"
#include "render/RenderText.h"
#include "render/Renderer.h"

namespace {

const char* const kWideDot = "  \u00B7  ";

// Shows the rate as a German percent followed by the category code unless that code is S. Category
// O, or a missing rate, shows only the category code, which may be empty.
std::string VatCell(const TXLine& line)
{
    if (line.HasVatRate && line.VatCategory != "O") {
        std::string cell = GermanPercent(line.VatRate);
        if (!line.VatCategory.empty() && line.VatCategory != "S")
            cell += " " + line.VatCategory;
        return cell;
    }
    return line.VatCategory;
}

}  // namespace

void TRenderer::TableHeader()
{
    Doc->SetColor(236, 240, 233);
    // The shaded band runs from 4.2 mm above the header baseline to 2 mm below it.
    Doc->FillRect(kLeftEdge, Y - 4.2, kContentWidth, 6.2);
    UseFont(true, 8);
    InkText();
    Doc->TextOut(21, Y, "Pos.");
    Doc->TextOut(30, Y, "Bezeichnung");
    Doc->TextRight(120, Y, "Menge");
    Doc->TextOut(122, Y, "Einheit");
    Doc->TextRight(152, Y, "Einzelpreis");
    Doc->TextRight(166, Y, "USt.");
    Doc->TextRight(189, Y, "Gesamt " + Inv.Currency);
    Y += 6.5;
}

void TRenderer::DrawLines()
{
    for (const std::string& note : Inv.Notes) {
        const std::string text = StripNoteCode(note);
        // Notes that are empty once their subject code is stripped are skipped.
        if (text.empty())
            continue;
        Paragraph(text, false, false, kLeftEdge, kContentWidth, 9);
        Y += 1.5;
    }
    Y += 3;
    // 20 mm are asked for before the header, so a header is not left without rows at the foot of a
    // page.
    EnsureSpace(20);
    InTable = true;
    TableHeader();
    for (const TXLine& line : Inv.Lines)
        DrawLine(line);
    InTable = false;
}

void TRenderer::DrawLine(const TXLine& line)
{
    UseFont(true, 9);
    const std::vector<std::string> nameLines = WrapLines(line.Name.empty() ? "(ohne Bezeichnung)" : line.Name, 72);
    // Room is reserved for at most the first two name lines plus 1 mm before any cell is drawn;
    // later name lines each check space again.
    EnsureSpace(LineHeight(9) * static_cast<double>(std::min<size_t>(nameLines.size(), 2)) + 1);
    // The base-quantity hint is positioned from this first baseline, because Y moves on while the
    // name lines are drawn.
    const double rowTop = Y;

    UseFont(false, 9);
    InkText();
    Doc->TextOut(21, Y, line.Id);
    Doc->TextRight(120, Y, FmtQty(line.Quantity));
    Doc->TextOut(122, Y, UnitCodeName(line.UnitCode));
    Doc->TextRight(152, Y, FmtPrice(line.NetPrice));
    Doc->TextRight(166, Y, VatCell(line));
    UseFont(true, 9);
    Doc->TextRight(189, Y, FmtAmount(line.LineTotal));

    for (size_t i = 0; i < nameLines.size(); ++i) {
        // Each further name line checks its own space, so a long name can continue on the next
        // page.
        if (i > 0)
            EnsureSpace(LineHeight(9));
        UseFont(true, 9);
        InkText();
        Doc->TextOut(30, Y, nameLines[i]);
        Y += LineHeight(9);
    }

    // A base quantity of 0 is excluded because it would divide below, and 1 is excluded because
    // both readings then agree.
    if (line.HasBaseQuantity && line.BaseQuantity != 0 && line.BaseQuantity != 1) {
        const double q = line.Quantity;
        const double p = line.NetPrice;
        const double b = line.BaseQuantity;
        const double t = line.LineTotal;
        // Compares which reading the stated total matches. Example: q = 10, p = 5, b = 100, t =
        // 0.5 gives perBase = 0 and perUnit = 49.5, so "je 100 …" is printed; with t = 50, perUnit
        // = 0 and no hint is printed.
        const double perBase = std::fabs(q * p / b - t);
        const double perUnit = std::fabs(q * p - t);
        if (perUnit >= perBase) {
            // Falls back to the line's own unit when no base-quantity unit is given.
            const std::string unit = line.BaseQuantityUnit.empty() ? line.UnitCode : line.BaseQuantityUnit;
            UseFont(false, 7);
            InkMuted();
            Doc->TextRight(152, rowTop + LineHeight(8), "je " + FmtQty(b) + " " + UnitCodeName(unit));
            // Y is pushed below the hint in case the name took only one line.
            Y = std::max(Y, rowTop + LineHeight(8) + 1);
        }
    }

    if (!line.Description.empty())
        Paragraph(line.Description, false, true, 30, 90, 8);
    for (const std::string& detail : LineDetails(line))
        Paragraph(detail, false, true, 30, 90, 7.5);

    // The rule lands 1.6 mm above the Y reached after the row's content, and Y ends 3.2 mm lower
    // for the next row.
    Y += 1;
    Doc->SetStrokeColor(215, 215, 215);
    Doc->Line(kLeftEdge, Y - 2.6, kRightEdge, Y - 2.6, 0.15);
    Y += 2.2;
}

// Collects an item's secondary lines in a fixed order: identifiers, period, references,
// attributes, classification codes, gross price, allowances and charges, then the note. A group
// with nothing in it adds no entry.
std::vector<std::string> TRenderer::LineDetails(const TXLine& line) const
{
    std::vector<std::string> details;

    std::string stdItem;
    if (!line.StdItemId.empty())
        stdItem = (line.StdItemScheme == "0160" ? "GTIN " : "Kennung ") + line.StdItemId;
    const std::string ids = JoinNonEmpty({line.SellerItemId.empty() ? "" : "Art.-Nr. " + line.SellerItemId,
                                          line.BuyerItemId.empty() ? "" : "Ihre Art.-Nr. " + line.BuyerItemId,
                                          stdItem},
                                         kWideDot);
    if (!ids.empty())
        details.push_back(ids);

    if (line.PeriodStart != 0 || line.PeriodEnd != 0)
        details.push_back("Zeitraum " + FmtDate(line.PeriodStart) + " \u2013 " + FmtDate(line.PeriodEnd));

    const std::string refs =
        JoinNonEmpty({line.OrderLineRef.empty() ? "" : "Bestellposition " + line.OrderLineRef,
                      line.ObjectId.empty() ? "" : "Objekt " + line.ObjectId,
                      line.AccountingRef.empty() ? "" : "Kontierung " + line.AccountingRef,
                      line.OriginCountry.empty() ? "" : "Herkunft " + CountryName(line.OriginCountry)},
                     kWideDot);
    if (!refs.empty())
        details.push_back(refs);

    for (const TXAttribute& attribute : line.Attributes)
        details.push_back(attribute.Name + ": " + attribute.Value);
    for (const TXAttribute& code : line.ClassCodes)
        details.push_back("Klassifikation " + code.Name + ": " + code.Value);

    // The gross price is listed only when one is stated and it differs from the net price.
    if (line.HasGross && line.GrossPrice != line.NetPrice) {
        std::string gross = "Bruttopreis " + FmtPrice(line.GrossPrice);
        if (line.HasPriceDiscount)
            gross += ", Nachlass " + FmtPrice(line.PriceDiscount);
        details.push_back(gross + " je Einheit");
    }

    for (const TXAllowCharge& ac : line.AllowCharges) {
        std::string entry = (ac.IsCharge ? "zzgl. " : "abzgl. ") + AllowChargeReason(ac);
        if (ac.HasPercent)
            entry += " " + FmtPercent(ac.Percent);
        if (ac.HasBase)
            entry += " von " + FmtAmount(ac.BaseAmount);
        // Charges get "+" and allowances an en dash before the amount.
        entry += std::string(": ") + (ac.IsCharge ? "+" : "\u2013") + FmtAmount(ac.Amount);
        details.push_back(entry);
    }

    if (!line.Note.empty())
        details.push_back(StripNoteCode(line.Note));
    return details;
}
