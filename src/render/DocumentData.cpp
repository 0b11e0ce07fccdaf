/*
 * Draws the document data at the top right of the first page and then the title line. Each row
 * puts its label at 118 mm and its value right-aligned to the right edge. Rows start at 47 mm and
 * skip blank values. DrawDocumentData returns the level below its last row, which the caller
 * passes to DrawTitleLine as columnsEnd.
 */
#include <algorithm>

#include "base/AsciiText.h"
#include "base/GermanFormat.h"
#include "render/InvoiceBlocks.h"
#include "render/RenderText.h"

double DrawDocumentData(TPageFrame& frame, const TXInvoice& inv)
{
    // Advances by one line height for each extra value line and by 4.6 after each row.
    double dataY = 47;
    const auto dataRow = [&](const std::string& label, const std::string& value) {
        // Optional fields thus just disappear rather than leaving an empty labelled row.
        if (TrimText(value).empty())
            return;
        frame.UseFont(false, 8.5);
        frame.InkMuted();
        frame.Text(118, dataY, label);
        // The first line of a value has the room its label leaves; a value that must wrap
        // starts below its label, so an identifier and its date stay together.
        const double firstRoom = kRightEdge - 118 - frame.TextWidth(label) - 3;
        frame.InkText();
        frame.UseFont(true, 8.5);
        // The first-line room never falls below 39 mm, however wide the label.
        std::vector<std::string> lines = frame.WrapLines(value, std::max(firstRoom, 39.0));
        // A wrapping value moves down a line and is rewrapped to the full width from 118 mm to the
        // right edge.
        if (lines.size() > 1) {
            dataY += TPageFrame::LineHeight(8.5);
            lines = frame.WrapLines(value, kRightEdge - 118);
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                dataY += TPageFrame::LineHeight(8.5);
            frame.TextRight(kRightEdge, dataY, lines[i]);
        }
        dataY += 4.6;
    };

    // A self-billed invoice is written by the buyer; the roles stay, the issuer is named first.
    if (inv.TypeCode == "389" && !inv.DocTypeOverridden())
        dataRow("Ausgestellt von", PartyDisplayName(inv.Buyer) + " (Gutschriftsverfahren)");
    dataRow("Rechnungsnummer", inv.Number);
    dataRow("Datum", GermanDate(inv.IssueDate));
    // A date of 0 means the invoice has none, and its row is left out.
    if (inv.DueDate != 0)
        dataRow("Fällig am", GermanDate(inv.DueDate));
    if (inv.DeliveryDate != 0)
        dataRow("Leistungsdatum", GermanDate(inv.DeliveryDate));
    // The period is shown when either end is set.
    if (inv.PeriodStart != 0 || inv.PeriodEnd != 0)
        dataRow("Leistungszeitraum", GermanDate(inv.PeriodStart) + " \u2013 " + GermanDate(inv.PeriodEnd));
    if (inv.TaxPointDate != 0)
        dataRow("Steuerzeitpunkt", GermanDate(inv.TaxPointDate));
    dataRow("Käuferreferenz", inv.BuyerReference);
    // The first buyer identifier is presented as the customer number, which is why the further
    // details leave it out.
    if (!inv.Buyer.Ids.empty())
        dataRow("Kundennummer", inv.Buyer.Ids.front());
    dataRow("Bestellnummer", inv.OrderRef);
    dataRow("Auftragsnummer", inv.SalesOrderRef);
    dataRow("Vertrag", inv.ContractRef);
    dataRow("Projekt", JoinNonEmpty({inv.ProjectRef, inv.ProjectName}, " \u2013 "));
    dataRow("Vergabe / Los", inv.TenderRef);
    dataRow("Objekt", inv.ObjectRef);
    dataRow("Lieferschein", inv.DespatchAdviceRef);
    dataRow("Wareneingang", inv.ReceivingAdviceRef);
    dataRow("Kontierung", inv.AccountingRef);
    for (const TXPrecedingInvoice& preceding : inv.Preceding)
        dataRow("Bezug auf",
                preceding.Number + (preceding.Date != 0 ? "\u00A0vom\u00A0" + GermanDate(preceding.Date) : ""));
    // The currency is named only when it is not EUR, compared without regard to ASCII case.
    if (!SameIgnoringAsciiCase(inv.Currency, "EUR"))
        dataRow("Währung", inv.Currency);
    return dataY;
}

void DrawTitleLine(TPageFrame& frame, const TXInvoice& inv, double columnsEnd)
{
    // The title sits 8 mm below the end of the data column, but never above 98 mm.
    frame.MoveTo(std::max(columnsEnd + 8, 98.0));
    frame.UseFont(true, 13);
    frame.InkText();
    frame.Text(kLeftEdge, frame.Y(), inv.DocTypeText() + " Nr. " + inv.Number);
    frame.MoveDown(7);
}
