/*
 * Draws the closing sections of the rendered invoice. These are further party details that the
 * letterhead, address window, document data and footer leave out, the list of supporting
 * documents, and the electronic-invoice block. Each row goes through TPageFrame::LabelValue.
 * DrawClosingBlock measures the electronic-invoice block in its usual form and, only when that
 * overflows the page and the compact form fits, draws it through TPageFrame::DrawCompact instead.
 */
#include <utility>
#include <vector>

#include "base/AsciiText.h"
#include "model/CodeLists.h"
#include "base/GermanFormat.h"
#include "render/InvoiceBlocks.h"
#include "render/PartyTexts.h"
#include "render/RenderText.h"

namespace {

// Keeps what follows the last slash or backslash, so "in\\a.xml" gives "a.xml"; a path without
// either separator is returned whole.
std::string FileNamePart(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An empty value yields an empty string rather than a bare prefix, so JoinNonEmpty drops the whole
// entry.
std::string Prefixed(const std::string& prefix, const std::string& value)
{
    return value.empty() ? std::string() : prefix + value;
}

// What the letterhead, the address window and the footer leave out of a party: its trading name
// and identifiers.
std::string PartyExtras(const TXParty& party)
{
    // The trading name comes first, followed by every identifier from PartyIdentifiers; empty
    // entries vanish in the join.
    std::vector<std::string> parts{Prefixed("Handelsname ", party.TradingName)};
    for (const std::string& id : PartyIdentifiers(party))
        parts.push_back(id);
    return JoinNonEmpty(parts, ", ");
}

// A whole address on one line, country included.
std::vector<std::string> AddressParts(const TXAddress& a)
{
    // A missing country code gives an empty entry instead of a looked-up name, so the join skips
    // it.
    return {a.Line1, a.Line2, a.Line3, ZipCity(a), a.Subdivision, a.Country.empty() ? "" : CountryName(a.Country)};
}

// head is taken by value so it can be extended and returned without touching the caller's list.
std::vector<std::string> Joined(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace

void DrawFurtherDetails(TPageFrame& frame, const TXInvoice& inv)
{
    const TXParty& buyer = inv.Buyer;
    // A delivery is shown when any one of name, address or location identifier is present.
    const bool hasDelivery =
        !inv.DeliveryName.empty() || !AddressIsEmpty(inv.DeliveryAddress) || !inv.DeliveryLocationId.empty();
    const bool hasPayee = !PartyIsEmpty(inv.Payee);
    const bool hasTaxRep = !PartyIsEmpty(inv.TaxRep);

    // The footer names the seller's register entry and contact on every page.
    TXParty sellerBeyondFooter = inv.Seller;
    // Clearing LegalId only on this copy keeps the register entry out of PartyExtras. The seller's
    // Line3 and Subdivision are added because the footer shows only the first two address lines.
    sellerBeyondFooter.LegalId.clear();
    const std::string sellerExtras =
        JoinNonEmpty({PartyExtras(sellerBeyondFooter), inv.Seller.Address.Line3, inv.Seller.Address.Subdivision}, ", ");
    // The buyer's first identifier stands in the document data as the customer number.
    TXParty buyerBeyondCustomerNo = buyer;
    // Erasing the first identifier from the copy keeps the customer number from being listed
    // twice; with no identifiers nothing is removed.
    if (!buyerBeyondCustomerNo.Ids.empty())
        buyerBeyondCustomerNo.Ids.erase(buyerBeyondCustomerNo.Ids.begin());
    const std::string buyerExtras = JoinNonEmpty({PartyExtras(buyerBeyondCustomerNo), buyer.Address.Subdivision,
                                                  buyer.LegalInfo, Prefixed("Steuernummer ", buyer.TaxNo)},
                                                 ", ");
    // The heading is drawn only when at least one of the values used below has content, so an
    // invoice without such data gets no empty section.
    if (hasDelivery || hasPayee || hasTaxRep || !buyer.VatId.empty() || !buyer.EndpointId.empty() ||
        !buyer.ContactPhone.empty() || !buyer.ContactMail.empty() || !sellerExtras.empty() || !buyerExtras.empty()) {
        frame.SectionTitle("Weitere Angaben");
        if (hasDelivery) {
            const TXAddress& a = inv.DeliveryAddress;
            // Delivery name, then the address parts, then the location identifier, all on one
            // comma-separated line.
            frame.LabelValue("Lieferanschrift", JoinNonEmpty(Joined(Joined({inv.DeliveryName}, AddressParts(a)),
                                                                    {Prefixed("Lieferort ", inv.DeliveryLocationId)}),
                                                             ", "));
        }
        if (hasPayee) {
            const TXParty& payee = inv.Payee;
            // For the payee, its extras stand right after the name, before the address; the tax
            // representative below lists them after the address.
            frame.LabelValue(
                "Zahlungsempfänger",
                JoinNonEmpty(Joined(Joined({PartyDisplayName(payee), PartyExtras(payee)}, AddressParts(payee.Address)),
                                    {Prefixed("USt-IdNr. ", payee.VatId)}),
                             ", "));
        }
        if (hasTaxRep) {
            const TXParty& rep = inv.TaxRep;
            frame.LabelValue("Steuervertreter",
                             JoinNonEmpty(Joined(Joined({PartyDisplayName(rep)}, AddressParts(rep.Address)),
                                                 {PartyExtras(rep), Prefixed("USt-IdNr. ", rep.VatId)}),
                                          ", "));
        }
        frame.LabelValue("Lieferant", sellerExtras);
        frame.LabelValue("Käufer", buyerExtras);
        frame.LabelValue("Käufer USt-IdNr.", buyer.VatId);
        frame.LabelValue("Käufer Kontakt",
                         JoinNonEmpty({Prefixed("Tel. ", buyer.ContactPhone), buyer.ContactMail}, ", "));
        // The electronic address is shown with its scheme.
        if (!buyer.EndpointId.empty())
            frame.LabelValue("Käufer el. Adresse", IdentifierWithScheme(buyer.EndpointId, buyer.EndpointScheme));
    }
}

void DrawSupportingDocuments(TPageFrame& frame, const TXInvoice& inv)
{
    // Without attachments the whole section, heading included, is left out.
    if (!inv.Attachments.empty()) {
        frame.SectionTitle("Rechnungsbegründende Unterlagen");
        for (const TXAttachment& attachment : inv.Attachments) {
            // Description and file name are joined by an en dash; either may be empty.
            const std::string named = JoinNonEmpty({attachment.Description, attachment.FileName}, " \u2013 ");
            std::string where;
            // Embedded data and an external URI are independent, so a row can carry both notes.
            if (!attachment.Data.empty())
                where +=
                    "  (als Dateianhang in diese PDF eingebettet, " + AttachmentSizeText(attachment.Data.size()) + ")";
            if (!attachment.Uri.empty())
                where += "  (extern: " + attachment.Uri + ")";
            // The identifier labels its row where it fits the label column; one that is longer,
            // or that has nothing beside it, opens the value instead, so it is neither cut nor lost.
            frame.UseFont(false, 8.5);
            if (!named.empty() && !attachment.Id.empty() && frame.TextWidth(attachment.Id) <= frame.LabelRoom()) {
                frame.LabelValue(attachment.Id, named + where);
            } else {
                // An identifier equal to the file name is dropped, because the file name is
                // already part of named.
                const std::string id = attachment.Id == attachment.FileName ? std::string() : attachment.Id;
                // TrimText removes the leading spaces of where when both id and named are empty.
                frame.LabelValue("Beleg", TrimText(JoinNonEmpty({id, named}, " \u2013 ") + where));
            }
        }
    }
}

void DrawElectronicInvoice(TPageFrame& frame, const TXInvoice& inv, bool compact)
{
    std::vector<std::pair<std::string, std::string>> rows;
    // Values that are blank after trimming add no row at all.
    const auto row = [&rows](const std::string& label, const std::string& value) {
        if (!TrimText(value).empty())
            rows.emplace_back(label, value);
    };
    row("Format", "ZUGFeRD 2 / Factur-X (PDF/A-3) \u2013 Profil " + FacturXLevel(inv.CustomizationId));
    std::string source = "X-Rechnung (" + inv.ProfileText() + ", Syntax " + inv.SyntaxText() + ")";
    if (!inv.SourceFile.empty())
        source += ": " + FileNamePart(inv.SourceFile);
    row("Quelle", source);
    // An overridden type shows the XML type's name and code next to the type it is rendered as; an
    // unnamed, non-empty code is shown as a bare code.
    if (inv.DocTypeOverridden())
        row("Rechnungsart (XML)",
            DocTypeName(inv.TypeCode) + " (" + inv.TypeCode + "), hier als " + inv.DocTypeText() + " dargestellt");
    else if (!IsNamedDocType(inv.TypeCode) && !inv.TypeCode.empty())
        row("Rechnungsart (XML)", "Code " + inv.TypeCode + ", hier als " + inv.DocTypeText() + " dargestellt");
    row("Spezifikation", inv.CustomizationId);
    row("Geschäftsprozess", inv.ProcessId);
    if (!inv.Seller.EndpointId.empty())
        row("Lieferant el. Adr.", IdentifierWithScheme(inv.Seller.EndpointId, inv.Seller.EndpointScheme));
    const std::string remark =
        "Diese Ansicht wurde aus den strukturierten Rechnungsdaten erzeugt. Maßgeblich sind "
        "die eingebetteten XML-Daten (factur-x.xml).";

    // The rows are built once and captured by reference; the same drawing runs directly or is
    // handed to DrawCompact, which lays the collected rows out in its two-column form.
    const auto usual = [&rows, &remark](TPageFrame& f) {
        f.SectionTitle("Elektronische Rechnung");
        for (const auto& [label, value] : rows)
            f.LabelValue(label, value);
        f.Paragraph(remark, false, true, kLeftEdge, f.ColumnWidth(), 7.5);
    };
    if (compact)
        frame.DrawCompact(usual);
    else
        usual(frame);
}

void DrawClosingBlock(TPageFrame& frame, const TXInvoice& inv)
{
    const auto usual = [&inv](TPageFrame& f) { DrawElectronicInvoice(f, inv, false); };
    const auto compact = [&inv](TPageFrame& f) { DrawElectronicInvoice(f, inv, true); };
    const double usualHeight = frame.Measure(usual);
    // The compact form is chosen only when the usual one exceeds the remaining room and the
    // compact one fits; 1e-7 absorbs rounding. For example, with 30 mm left, usual 34 and compact
    // 22, it is drawn compact, but with compact 31 the usual form is drawn after EnsureSpace.
    if (usualHeight > frame.Remaining() + 1e-7 && frame.Measure(compact) <= frame.Remaining() + 1e-7) {
        compact(frame);
        return;
    }
    // It has six rows at most, which are kept together even where a long identifier wraps
    // them to more lines; split, a value would run on over the page break.
    frame.EnsureSpace(usualHeight);
    usual(frame);
}
