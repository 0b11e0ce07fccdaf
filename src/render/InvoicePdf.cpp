/*
 * Builds the hybrid invoice PDF in two steps. AssembleInvoicePdf has the renderer draw every page,
 * then sets the document info and Factur-X metadata, then attaches the CII XML, the optional UBL
 * source and the invoice's supporting documents. The two public functions share that step and
 * differ only in whether the result is saved to a file or to memory. After saving, both collect
 * German notes about font substitution and characters no font could show.
 */
#include "render/InvoicePdf.h"

#include <memory>

#include "base/Maker.h"
#include "model/CodeLists.h"
#include "render/AttachmentNames.h"
#include "base/GermanFormat.h"
#include "render/RenderText.h"
#include "render/Renderer.h"
#include "pdf/PdfFont.h"

#include <algorithm>

namespace {

// The name an invoice's supporting document is embedded under, before it is made unique;
// folder separators are replaced so that no viewer takes the name for a path.
std::string SupportingDocumentName(const TXAttachment& attachment)
{
    // Falls back from the file name to the identifier to the fixed word "Anhang" when both are
    // empty.
    std::string name = !attachment.FileName.empty() ? attachment.FileName
                       : !attachment.Id.empty()     ? attachment.Id
                                                    : "Anhang";
    // For example, "scans/lief.pdf" becomes "scans_lief.pdf".
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '_';
    return name;
}

void SetDocumentInfo(TPdfDocument& doc, const TXInvoice& inv)
{
    const std::string seller = PartyDisplayName(inv.Seller);
    // This gives the document type text, number, an en dash and the seller's display name.
    doc.Title = inv.DocTypeText() + " " + inv.Number + " \u2013 " + seller;
    doc.Author = seller;
    doc.Subject = inv.DocTypeText() + " Nr. " + inv.Number + " vom " + GermanDate(inv.IssueDate) + " an " +
                  PartyDisplayName(inv.Buyer);
    doc.Keywords = "ZUGFeRD, Factur-X, XRechnung, E-Rechnung, " + inv.Number;
    doc.Creator = ProgramName;
    doc.Producer = std::string(ProgramName) + " (" + MakerName + ")";
    doc.FacturX = true;
    doc.FacturXFileName = "factur-x.xml";
    // The conformance level is derived from the invoice's customization identifier.
    doc.FacturXConformance = FacturXLevel(inv.CustomizationId);
    doc.FacturXDocType = "INVOICE";
}

std::string CodePointText(char32_t c)
{
    // Hex digits are prepended until the value is used up and at least four digits exist. For
    // example, 0xE9 gives 9, E, 0, 0, so the result is "U+00E9". A value of 0x1F600 gives five
    // digits, "U+1F600".
    static const char hex[] = "0123456789ABCDEF";
    std::string digits;
    for (; c != 0 || digits.size() < 4; c >>= 4)
        digits.insert(digits.begin(), hex[c & 0xF]);
    return "U+" + digits;
}

// The default family quietly gives way to its metric twin; a family the user asked for does not.
std::vector<std::string> FontNotes(const TPdfDocument& doc, const std::string& requested)
{
    std::vector<std::string> notes;
    std::vector<std::string> embedded;
    // Collects the primary font name of every embedded font that stood in for the requested one.
    for (const auto& font : doc.Fonts())
        if (font->Substituted())
            embedded.push_back(font->Primary().Name());
    if (!requested.empty() && !embedded.empty())
        notes.push_back("Schrift \u201E" + requested +
                        "\u201C nicht gefunden, stattdessen eingebettet: " + JoinNonEmpty(embedded, ", ") + ".");
    const std::vector<char32_t>& missing = doc.MissingCharacters();
    if (!missing.empty()) {
        std::vector<std::string> codes;
        for (char32_t c : missing) {
            const std::string code = CodePointText(c);
            // At most five distinct codes are listed, while the count in the note uses every
            // entry, duplicates included. Eight missing entries of three distinct characters give
            // "8 Zeichen … (three codes)".
            if (codes.size() < 5 && std::find(codes.begin(), codes.end(), code) == codes.end())
                codes.push_back(code);
        }
        notes.push_back(std::to_string(missing.size()) +
                        " Zeichen ohne passende Schrift als Ersatzzeichen \u201E\uFFFD\u201C dargestellt (" +
                        JoinNonEmpty(codes, ", ") + ").");
    }
    return notes;
}

// The renderer with every page drawn, the metadata set and every file attached, ready to save.
std::unique_ptr<TRenderer> AssembleInvoicePdf(const TXInvoice& inv, const TBytes& ciiXml, const TPdfOptions& options)
{
    // An empty FontName falls back to "Arial".
    auto renderer =
        std::make_unique<TRenderer>(inv, options.FontName.empty() ? "Arial" : options.FontName, options.FontFiles);
    // The QR code option is handed to the renderer before the pages are drawn.
    renderer->GiroCode = options.GiroCode;
    renderer->DrawPages();

    TPdfDocument& doc = renderer->Document();
    SetDocumentInfo(doc, inv);

    // Gives unique embedded names to the UBL source and the supporting documents, since two
    // attachments may share a file name.
    TAttachmentNames names;
    doc.AddAttachment("factur-x.xml", "text/xml", "Rechnungsdaten ZUGFeRD / Factur-X (CII)", "Alternative", ciiXml);
    // The UBL original is embedded only when the option is set, the source syntax is UBL and raw
    // XML was kept.
    if (options.EmbedOriginal && inv.Syntax == TXSyntax::sxUBL && !inv.RawXml.empty())
        doc.AddAttachment(names.Unique("xrechnung-ubl.xml"), "text/xml",
                          "Original-X-Rechnung (UBL) " + options.SourceName, "Source", inv.RawXml);
    for (const TXAttachment& attachment : inv.Attachments) {
        // Attachments without embedded data are skipped.
        if (attachment.Data.empty())
            continue;
        // The attachment description joins the identifier and description with an en dash, leaving
        // out whichever is empty. A missing MIME type becomes application/octet-stream.
        doc.AddAttachment(names.Unique(SupportingDocumentName(attachment)),
                          attachment.MimeType.empty() ? "application/octet-stream" : attachment.MimeType,
                          JoinNonEmpty({attachment.Id, attachment.Description}, " \u2013 "), "Supplement",
                          attachment.Data);
    }
    return renderer;
}

}  // namespace

std::vector<std::string> RenderInvoicePdf(const TXInvoice& inv, const TBytes& ciiXml, const std::string& fileName,
                                          const TPdfOptions& options)
{
    const std::unique_ptr<TRenderer> renderer = AssembleInvoicePdf(inv, ciiXml, options);
    renderer->Document().SaveToFile(fileName);
    return FontNotes(renderer->Document(), options.FontName);
}

TBuiltInvoicePdf BuildInvoicePdf(const TXInvoice& inv, const TBytes& ciiXml, const std::string& fileName,
                                 const TPdfOptions& options)
{
    const std::unique_ptr<TRenderer> renderer = AssembleInvoicePdf(inv, ciiXml, options);
    TBuiltInvoicePdf built;
    built.File = renderer->Document().SaveToMemory(fileName);
    built.Notes = FontNotes(renderer->Document(), options.FontName);
    return built;
}
