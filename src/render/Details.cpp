#include <algorithm>
#include <utility>
#include <vector>

#include "base/AsciiText.h"
#include "model/CodeLists.h"
#include "render/GermanFormat.h"
#include "render/InvoiceBlocks.h"
#include "render/RenderText.h"

namespace {

std::string FileNamePart(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithScheme(const std::string& id, const std::string& scheme)
{
    return scheme.empty() ? id : id + " (" + scheme + ")";
}

std::string Prefixed(const std::string& prefix, const std::string& value)
{
    return value.empty() ? std::string() : prefix + value;
}

}  // namespace

void DrawFurtherDetails(TPageFrame& frame, const TXInvoice& inv)
{
    const TXParty& buyer = inv.Buyer;
    const bool hasDelivery =
        !inv.DeliveryName.empty() || !AddressIsEmpty(inv.DeliveryAddress) || !inv.DeliveryLocationId.empty();
    const bool hasPayee = !PartyIsEmpty(inv.Payee);
    const bool hasTaxRep = !PartyIsEmpty(inv.TaxRep);

    if (hasDelivery || hasPayee || hasTaxRep || !buyer.VatId.empty() || !buyer.EndpointId.empty() ||
        !buyer.ContactPhone.empty() || !buyer.ContactMail.empty() || !inv.Seller.ContactName.empty()) {
        frame.SectionTitle("Weitere Angaben");
        if (hasDelivery) {
            const TXAddress& a = inv.DeliveryAddress;
            frame.LabelValue("Lieferanschrift",
                       JoinNonEmpty({inv.DeliveryName, a.Line1, a.Line2, a.Line3, ZipCity(a), CountryName(a.Country),
                                     Prefixed("Lieferort ", inv.DeliveryLocationId)},
                                    ", "));
        }
        if (hasPayee) {
            const TXParty& payee = inv.Payee;
            frame.LabelValue("Zahlungsempfänger",
                       JoinNonEmpty({PartyDisplayName(payee), Prefixed("Kennung ", JoinNonEmpty(payee.Ids, ", ")),
                                     Prefixed("Register ", payee.LegalId)},
                                    ", "));
        }
        if (hasTaxRep) {
            const TXParty& rep = inv.TaxRep;
            frame.LabelValue("Steuervertreter",
                       JoinNonEmpty({PartyDisplayName(rep), rep.Address.Line1, ZipCity(rep.Address),
                                     CountryName(rep.Address.Country), Prefixed("USt-IdNr. ", rep.VatId)},
                                    ", "));
        }
        frame.LabelValue("Ansprechpartner",
                   JoinNonEmpty({inv.Seller.ContactName, inv.Seller.ContactPhone, inv.Seller.ContactMail}, ", "));
        frame.LabelValue("Käufer USt-IdNr.", buyer.VatId);
        frame.LabelValue("Käufer Kontakt", JoinNonEmpty({Prefixed("Tel. ", buyer.ContactPhone), buyer.ContactMail}, ", "));
        if (!buyer.EndpointId.empty())
            frame.LabelValue("Käufer el. Adresse", WithScheme(buyer.EndpointId, buyer.EndpointScheme));
    }

}

void DrawSupportingDocuments(TPageFrame& frame, const TXInvoice& inv)
{
    if (!inv.Attachments.empty()) {
        frame.SectionTitle("Rechnungsbegründende Unterlagen");
        for (const TXAttachment& attachment : inv.Attachments) {
            std::string value = JoinNonEmpty({attachment.Description, attachment.FileName}, " \u2013 ");
            if (!attachment.Data.empty())
                value += "  (als Dateianhang in diese PDF eingebettet, " + AttachmentSizeText(attachment.Data.size()) + ")";
            else if (!attachment.Uri.empty())
                value += "  (extern: " + attachment.Uri + ")";
            frame.LabelValue(attachment.Id, value);
        }
    }

}

void DrawElectronicInvoice(TPageFrame& frame, const TXInvoice& inv, bool compact)
{
    std::vector<std::pair<std::string, std::string>> rows;
    const auto row = [&rows](const std::string& label, const std::string& value) {
        if (!TrimText(value).empty())
            rows.emplace_back(label, value);
    };
    row("Format", "ZUGFeRD 2 / Factur-X (PDF/A-3) \u2013 Profil " + FacturXLevel(inv.CustomizationId));
    std::string source = "X-Rechnung (" + inv.ProfileText() + ", Syntax " + inv.SyntaxText() + ")";
    if (!inv.SourceFile.empty())
        source += ": " + FileNamePart(inv.SourceFile);
    row("Quelle", source);
    if (inv.DocTypeOverridden())
        row("Rechnungsart (XML)",
            DocTypeName(inv.TypeCode) + " (" + inv.TypeCode + "), hier als " + inv.DocTypeText() + " dargestellt");
    row("Spezifikation", inv.CustomizationId);
    row("Geschäftsprozess", inv.ProcessId);
    if (!inv.Seller.EndpointId.empty())
        row("Lieferant el. Adr.", WithScheme(inv.Seller.EndpointId, inv.Seller.EndpointScheme));
    const std::string remark = "Diese Ansicht wurde aus den strukturierten Rechnungsdaten erzeugt. Maßgeblich sind "
                               "die eingebetteten XML-Daten (factur-x.xml).";

    if (!compact) {
        frame.SectionTitle("Elektronische Rechnung");
        for (const auto& [label, value] : rows)
            frame.LabelValue(label, value);
        frame.Paragraph(remark, false, true, kLeftEdge, kContentWidth, 7.5);
        return;
    }
    // Compact: heading and rows small in two columns, the remark on one line below; drawn
    // only where the whole block fits, so nothing in it checks for space.
    const double size = 6.5;
    const double pitch = TPageFrame::LineHeight(size);
    const double columnGap = 4;
    const double columnWidth = (kContentWidth - columnGap) / 2;
    const double labelWidth = 24;
    frame.UseFont(false, size);
    std::vector<std::vector<std::string>> valueLines;
    size_t totalLines = 1;
    for (const auto& entry : rows) {
        valueLines.push_back(frame.WrapLines(entry.second, columnWidth - labelWidth));
        totalLines += valueLines.back().size();
    }
    // The heading opens the left column; rows go there until it holds about half the lines.
    size_t leftRows = 0;
    for (size_t leftLines = 1; leftRows < rows.size() && 2 * leftLines < totalLines; ++leftRows)
        leftLines += valueLines[leftRows].size();

    frame.MoveDown(3);
    const double top = frame.Y();
    frame.UseFont(true, 7);
    frame.InkAccent();
    frame.Text(kLeftEdge, top, "Elektronische Rechnung");
    double bottom = top + pitch;
    for (size_t column = 0; column < 2; ++column) {
        const double x = kLeftEdge + static_cast<double>(column) * (columnWidth + columnGap);
        double y = column == 0 ? top + pitch : top;
        for (size_t i = column == 0 ? 0 : leftRows; i < (column == 0 ? leftRows : rows.size()); ++i) {
            frame.UseFont(false, size);
            frame.InkMuted();
            frame.Text(x, y, frame.FitWidth(rows[i].first, labelWidth - 1));
            frame.InkText();
            for (const std::string& line : valueLines[i]) {
                frame.Text(x + labelWidth, y, line);
                y += pitch;
            }
        }
        bottom = std::max(bottom, y);
    }
    frame.MoveTo(bottom);
    frame.Paragraph(remark, false, true, kLeftEdge, kContentWidth, 6);
}

void DrawClosingBlock(TPageFrame& frame, const TXInvoice& inv)
{
    const auto usual = [&inv](TPageFrame& f) { DrawElectronicInvoice(f, inv, false); };
    const auto compact = [&inv](TPageFrame& f) { DrawElectronicInvoice(f, inv, true); };
    if (frame.Measure(usual) > frame.Remaining() + 1e-7 && frame.Measure(compact) <= frame.Remaining() + 1e-7)
        compact(frame);
    else
        frame.DrawKept(usual);
}
