#include "render/InvoicePdf.h"

#include "model/CodeLists.h"
#include "render/AttachmentNames.h"
#include "render/GermanFormat.h"
#include "render/RenderText.h"
#include "render/Renderer.h"

namespace {

// The name an invoice's supporting document is embedded under, before it is made unique;
// folder separators are replaced so that no viewer takes the name for a path.
std::string SupportingDocumentName(const TXAttachment& attachment)
{
    std::string name = !attachment.FileName.empty() ? attachment.FileName
                       : !attachment.Id.empty()     ? attachment.Id
                                                    : "Anhang";
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '_';
    return name;
}

void SetDocumentInfo(TPdfDocument& doc, const TXInvoice& inv)
{
    const std::string seller = PartyDisplayName(inv.Seller);
    doc.Title = inv.DocTypeText() + " " + inv.Number + " \u2013 " + seller;
    doc.Author = seller;
    doc.Subject = inv.DocTypeText() + " Nr. " + inv.Number + " vom " + GermanDate(inv.IssueDate) + " an " +
                  PartyDisplayName(inv.Buyer);
    doc.Keywords = "ZUGFeRD, Factur-X, XRechnung, E-Rechnung, " + inv.Number;
    doc.Creator = "Vellumo";
    doc.Producer = "Vellumo (Orvanta IT Quenhausen GmbH)";
    doc.FacturX = true;
    doc.FacturXFileName = "factur-x.xml";
    doc.FacturXConformance = FacturXLevel(inv.CustomizationId);
    doc.FacturXDocType = "INVOICE";
}

}  // namespace

void RenderInvoicePdf(const TXInvoice& inv, const TBytes& ciiXml, const std::string& fileName,
                      const TPdfOptions& options)
{
    TRenderer renderer(inv, options.FontName.empty() ? "Arial" : options.FontName, options.IccFile);
    renderer.GiroCode = options.GiroCode;
    renderer.DrawPages();

    TPdfDocument& doc = renderer.Document();
    SetDocumentInfo(doc, inv);

    TAttachmentNames names;
    doc.AddAttachment("factur-x.xml", "text/xml", "Rechnungsdaten ZUGFeRD / Factur-X (CII)", "Alternative", ciiXml);
    if (options.EmbedOriginal && inv.Syntax == TXSyntax::sxUBL && !inv.RawXml.empty())
        doc.AddAttachment(names.Unique("xrechnung-ubl.xml"), "text/xml",
                          "Original-X-Rechnung (UBL) " + options.SourceName, "Source", inv.RawXml);
    for (const TXAttachment& attachment : inv.Attachments) {
        if (attachment.Data.empty())
            continue;
        doc.AddAttachment(names.Unique(SupportingDocumentName(attachment)),
                          attachment.MimeType.empty() ? "application/octet-stream" : attachment.MimeType,
                          JoinNonEmpty({attachment.Id, attachment.Description}, " \u2013 "), "Supplement",
                          attachment.Data);
    }
    doc.SaveToFile(fileName);
}
