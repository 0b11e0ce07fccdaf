/*
 * TRenderer::DrawDetails draws the closing sections of an invoice in order. First comes "Weitere
 * Angaben", drawn only when delivery, payee, tax representative, buyer contact or identifier data,
 * or a seller contact name is present. Then come the attachments, if there are any. Last, and
 * always, comes the electronic-invoice section with format, source, specification and process,
 * ending in a small muted note.
 */
#include "model/CodeLists.h"
#include "render/GermanFormat.h"
#include "render/RenderText.h"
#include "render/Renderer.h"

namespace {

std::string FileNamePart(const std::string& path)
{
    // Both separators are searched, so paths of either platform yield their file name.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithScheme(const std::string& id, const std::string& scheme)
{
    // Unlike IdentifierWithScheme, the scheme code is shown as it is, without a code-list name.
    return scheme.empty() ? id : id + " (" + scheme + ")";
}

std::string Prefixed(const std::string& prefix, const std::string& value)
{
    // An empty value yields an empty string rather than a lone prefix, so JoinNonEmpty drops the
    // whole piece.
    return value.empty() ? std::string() : prefix + value;
}

}  // namespace

void TRenderer::DrawDetails()
{
    const TXParty& buyer = Inv.Buyer;
    // Any one of name, address or location identifier is enough for a delivery row.
    const bool hasDelivery =
        !Inv.DeliveryName.empty() || !AddressIsEmpty(Inv.DeliveryAddress) || !Inv.DeliveryLocationId.empty();
    const bool hasPayee = !PartyIsEmpty(Inv.Payee);
    const bool hasTaxRep = !PartyIsEmpty(Inv.TaxRep);

    if (hasDelivery || hasPayee || hasTaxRep || !buyer.VatId.empty() || !buyer.EndpointId.empty() ||
        !buyer.ContactPhone.empty() || !buyer.ContactMail.empty() || !Inv.Seller.ContactName.empty()) {
        SectionTitle("Weitere Angaben");
        if (hasDelivery) {
            const TXAddress& a = Inv.DeliveryAddress;
            // The delivery location identifier is appended after the address, as its own labelled
            // piece.
            LabelValue("Lieferanschrift",
                       JoinNonEmpty({Inv.DeliveryName, a.Line1, a.Line2, a.Line3, ZipCity(a), CountryName(a.Country),
                                     Prefixed("Lieferort ", Inv.DeliveryLocationId)},
                                    ", "));
        }
        if (hasPayee) {
            const TXParty& payee = Inv.Payee;
            LabelValue("Zahlungsempfänger",
                       JoinNonEmpty({PartyDisplayName(payee), Prefixed("Kennung ", JoinNonEmpty(payee.Ids, ", ")),
                                     Prefixed("Register ", payee.LegalId)},
                                    ", "));
        }
        if (hasTaxRep) {
            const TXParty& rep = Inv.TaxRep;
            LabelValue("Steuervertreter",
                       JoinNonEmpty({PartyDisplayName(rep), rep.Address.Line1, ZipCity(rep.Address),
                                     CountryName(rep.Address.Country), Prefixed("USt-IdNr. ", rep.VatId)},
                                    ", "));
        }
        LabelValue("Ansprechpartner",
                   JoinNonEmpty({Inv.Seller.ContactName, Inv.Seller.ContactPhone, Inv.Seller.ContactMail}, ", "));
        LabelValue("Käufer USt-IdNr.", buyer.VatId);
        // The phone carries a "Tel." prefix only when present, so a mail address alone reads bare.
        LabelValue("Käufer Kontakt", JoinNonEmpty({Prefixed("Tel. ", buyer.ContactPhone), buyer.ContactMail}, ", "));
        if (!buyer.EndpointId.empty())
            LabelValue("Käufer el. Adresse", WithScheme(buyer.EndpointId, buyer.EndpointScheme));
    }

    if (!Inv.Attachments.empty()) {
        SectionTitle("Rechnungsbegründende Unterlagen");
        for (const TXAttachment& attachment : Inv.Attachments) {
            std::string value = JoinNonEmpty({attachment.Description, attachment.FileName}, " \u2013 ");
            // Embedded data takes precedence over a URI; with neither, only description and file
            // name appear.
            if (!attachment.Data.empty())
                value += "  (als Dateianhang in diese PDF eingebettet, " + AttachmentSizeText(attachment.Data.size()) + ")";
            else if (!attachment.Uri.empty())
                value += "  (extern: " + attachment.Uri + ")";
            // The attachment's own identifier serves as the row label.
            LabelValue(attachment.Id, value);
        }
    }

    SectionTitle("Elektronische Rechnung");
    LabelValue("Format", "ZUGFeRD 2 / Factur-X (PDF/A-3) \u2013 Profil " + FacturXLevel(Inv.CustomizationId));
    // The source file is reduced to its name, without any directory.
    std::string source = "X-Rechnung (" + Inv.ProfileText() + ", Syntax " + Inv.SyntaxText() + ")";
    if (!Inv.SourceFile.empty())
        source += ": " + FileNamePart(Inv.SourceFile);
    LabelValue("Quelle", source);
    // This row appears only when the displayed document type differs from the XML type code, and
    // it names both.
    if (Inv.DocTypeOverridden())
        LabelValue("Rechnungsart (XML)", DocTypeName(Inv.TypeCode) + " (" + Inv.TypeCode + "), hier als " +
                                             Inv.DocTypeText() + " dargestellt");
    LabelValue("Spezifikation", Inv.CustomizationId);
    LabelValue("Geschäftsprozess", Inv.ProcessId);
    if (!Inv.Seller.EndpointId.empty())
        LabelValue("Lieferant el. Adr.", WithScheme(Inv.Seller.EndpointId, Inv.Seller.EndpointScheme));
    // The note is muted at 7.5 pt across the full content width, starting at the left margin.
    Paragraph("Diese Ansicht wurde aus den strukturierten Rechnungsdaten erzeugt. Maßgeblich sind die eingebetteten "
              "XML-Daten (factur-x.xml).",
              false, true, kLeftEdge, kContentWidth, 7.5);
}
