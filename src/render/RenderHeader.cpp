/*
 * Draws the head of the first page. DrawHeader opens a new page and prints the seller's name,
 * address and contact line as a letterhead, with the document type as a title beside it. It then
 * draws an underlined return address, the buyer's address block on the left and a column of
 * labelled document data on the right. The two lambdas advance their own cursors, addressY and
 * dataY, and skip blank values, so the columns grow independently. Afterwards the renderer's Y is
 * placed below the longer column, at 98 mm at the least, and the document heading is drawn there.
 */
#include <algorithm>

#include "base/AsciiText.h"
#include "model/CodeLists.h"
#include "render/GermanFormat.h"
#include "render/RenderText.h"
#include "render/Renderer.h"
#include "render/Utf8Text.h"

namespace {

// Two blanks on each side of a middle dot, used between the letterhead's address and contact
// parts.
const char* const kWideDot = "  \u00B7  ";

// The country of a seller address as the letterhead and the footer name it: nothing for Germany.
std::string ForeignCountryName(const std::string& code)
{
    return SameIgnoringAsciiCase(code, "DE") ? std::string() : CountryName(code);
}

}  // namespace

void TRenderer::DrawHeader()
{
    const TXParty seller = Inv.Seller;
    const TXParty buyer = Inv.Buyer;
    double addressY = 54;
    double dataY = 47;

    // An address line wider than the window column wraps, so it never reaches the data column.
    const auto addressLine = [&](const std::string& text, bool bold) {
        // Blank or whitespace-only text draws nothing and leaves addressY where it was.
        if (TrimText(text).empty())
            return;
        UseFont(bold, 10);
        // Each wrapped line moves addressY down 4.7 mm.
        for (const std::string& line : WrapLines(text, 95)) {
            Doc->TextOut(kLeftEdge, addressY, line);
            addressY += 4.7;
        }
    };
    const auto dataRow = [&](const std::string& label, const std::string& value) {
        if (TrimText(value).empty())
            return;
        UseFont(false, 8.5);
        InkMuted();
        Doc->TextOut(118, dataY, label);
        InkText();
        UseFont(true, 8.5);
        // Values are right-aligned and wrap at 39. Each continuation line moves down one 8.5 pt
        // line height, and the 4.6 mm added after the row separate it from the next label.
        const std::vector<std::string> lines = WrapLines(value, 39);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                dataY += LineHeight(8.5);
            Doc->TextRight(kRightEdge, dataY, lines[i]);
        }
        dataY += 4.6;
    };

    Doc->NewPage();

    UseFont(true, 15);
    InkText();
    Doc->TextOut(kLeftEdge, 20, PartyDisplayName(seller));
    // The right end of the seller's name at 15 pt bold is measured while that font is still set,
    // because the title loop below compares against it.
    const double nameEnd = kLeftEdge + Doc->TextWidth(PartyDisplayName(seller));
    UseFont(false, 8.5);
    InkMuted();
    Doc->TextOut(kLeftEdge, 25,
                 JoinNonEmpty({seller.Address.Line1, seller.Address.Line2, ZipCity(seller.Address),
                               ForeignCountryName(seller.Address.Country)},
                              kWideDot));
    Doc->TextOut(kLeftEdge, 29,
                 JoinNonEmpty({seller.ContactPhone.empty() ? "" : "Tel. " + seller.ContactPhone, seller.ContactMail},
                              kWideDot));

    // A long document type beside a long seller name would run into it; the title then
    // gets smaller until both fit on the line, but never below 11 pt.
    const std::string title = DisplayUpper(Inv.DocTypeText());
    double titleSize = 18;
    UseFont(true, titleSize);
    // The title must start at least 6 mm after the name ends. Each pass removes 0.5 pt, so from 18
    // pt at most 14 passes reach 11 pt, where the loop stops even if the title still overlaps.
    while (titleSize > 11 && kRightEdge - Doc->TextWidth(title) < nameEnd + 6) {
        titleSize -= 0.5;
        UseFont(true, titleSize);
    }
    InkAccent();
    Doc->TextRight(kRightEdge, 20.5, title);
    Doc->SetStrokeColor(82, 159, 53);
    Doc->Line(kLeftEdge, 32, kRightEdge, 32, 0.4);

    // Shortened to the length of its underline, so that it never reaches the data column.
    UseFont(false, 7);
    const std::string returnAddress =
        FitWidth(JoinNonEmpty({PartyDisplayName(seller), seller.Address.Line1, ZipCity(seller.Address)}, " \u00B7 "), 85);
    InkMuted();
    Doc->TextOut(kLeftEdge, 47, returnAddress);
    Doc->SetStrokeColor(160, 160, 160);
    // The underline is as long as the text, capped at 85 mm.
    Doc->Line(kLeftEdge, 48, kLeftEdge + std::min(Doc->TextWidth(returnAddress), 85.0), 48, 0.15);
    InkText();

    const std::string buyerName = PartyDisplayName(buyer);
    addressLine(buyerName, true);
    // The trading name is shown only when it differs from the display name ignoring ASCII case.
    if (!buyer.TradingName.empty() && !SameIgnoringAsciiCase(buyer.TradingName, buyerName))
        addressLine(buyer.TradingName, false);
    if (!buyer.ContactName.empty())
        addressLine("z. Hd. " + buyer.ContactName, false);
    addressLine(buyer.Address.Line1, false);
    addressLine(buyer.Address.Line2, false);
    addressLine(buyer.Address.Line3, false);
    addressLine(ZipCity(buyer.Address), false);
    // The country line appears only when the buyer's country is set and differs from the seller's.
    if (!buyer.Address.Country.empty() && !SameIgnoringAsciiCase(buyer.Address.Country, seller.Address.Country))
        addressLine(DisplayUpper(CountryName(buyer.Address.Country)), false);

    // The label is the first word of the document type text plus "-Nr.".
    dataRow(FirstWord(Inv.DocTypeText()) + "-Nr.", Inv.Number);
    dataRow("Datum", FmtDate(Inv.IssueDate));
    // A date of zero counts as absent.
    if (Inv.DueDate != 0)
        dataRow("Fällig am", FmtDate(Inv.DueDate));
    if (Inv.DeliveryDate != 0)
        dataRow("Leistungsdatum", FmtDate(Inv.DeliveryDate));
    // The period row appears if either end is set; the unset end is still passed through FmtDate.
    if (Inv.PeriodStart != 0 || Inv.PeriodEnd != 0)
        dataRow("Leistungszeitraum", FmtDate(Inv.PeriodStart) + " \u2013 " + FmtDate(Inv.PeriodEnd));
    if (Inv.TaxPointDate != 0)
        dataRow("Steuerzeitpunkt", FmtDate(Inv.TaxPointDate));
    dataRow("Käuferreferenz", Inv.BuyerReference);
    // Only the first buyer identifier is printed.
    if (!buyer.Ids.empty())
        dataRow("Kundennummer", buyer.Ids.front());
    dataRow("Bestellnummer", Inv.OrderRef);
    dataRow("Auftragsnummer", Inv.SalesOrderRef);
    dataRow("Vertrag", Inv.ContractRef);
    dataRow("Projekt", JoinNonEmpty({Inv.ProjectRef, Inv.ProjectName}, " \u2013 "));
    dataRow("Vergabe / Los", Inv.TenderRef);
    dataRow("Objekt", Inv.ObjectRef);
    dataRow("Lieferschein", Inv.DespatchAdviceRef);
    dataRow("Wareneingang", Inv.ReceivingAdviceRef);
    dataRow("Kontierung", Inv.AccountingRef);
    for (const TXPrecedingInvoice& preceding : Inv.Preceding)
        dataRow("Bezug auf", preceding.Number + (preceding.Date != 0 ? " vom " + FmtDate(preceding.Date) : ""));
    // Compared ignoring ASCII case, so "eur" also hides the row.
    if (!SameIgnoringAsciiCase(Inv.Currency, "EUR"))
        dataRow("Währung", Inv.Currency);

    // Example: an address ending at 80 and data ending at 95 give Y = max(95 + 8, 98) = 103.
    Y = std::max(std::max(addressY, dataY) + 8, 98.0);
    UseFont(true, 13);
    InkText();
    Doc->TextOut(kLeftEdge, Y, Inv.DocTypeText() + " Nr. " + Inv.Number);
    Y += 7;
}
