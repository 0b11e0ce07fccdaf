/*
 * Converts one invoice file into a PDF. ConvertFile turns every exception into the result's
 * Message, so a caller always gets a filled TConvertResult. Convert loads the invoice and records
 * its descriptive fields before the checks that can fail, then obtains the CII XML and picks the
 * output folder. It reserves a name through the session's TNamingTurn, builds the PDF and writes
 * it, setting Ok only at the end.
 */
#include "convert/Converter.h"

#include <cerrno>
#include <filesystem>
#include <memory>

#include "base/UserError.h"
#include "ciiwriter/CiiWriter.h"
#include "ciiwriter/FacturXGuideline.h"
#include "convert/OutputNaming.h"
#include "convert/TargetReservation.h"
#include "convert/WriteFailure.h"
#include "model/InvoiceLoader.h"
#include "render/InvoicePdf.h"
#include "render/RenderText.h"

namespace fs = std::filesystem;

namespace {

void Convert(const std::string& fileName, const TConvertOptions& options, TConvertSession& session,
             const TNamingTurn& turn, TConvertResult& result)
{
    std::error_code ec;
    if (!fs::exists(fileName, ec))
        throw EUserError("Datei nicht gefunden.");

    std::unique_ptr<TXInvoice> inv = LoadInvoice(fileName);
    inv->PartialAsInvoice = options.PartialAsInvoice;
    // These fields are filled before any check below can throw, so a failed result still shows
    // what the invoice was.
    result.Number = inv->Number;
    result.Seller = PartyDisplayName(inv->Seller);
    result.Buyer = PartyDisplayName(inv->Buyer);
    result.DocType = inv->DocTypeText();
    result.Profile = inv->ProfileText();
    result.Syntax = inv->SyntaxText();
    result.Currency = inv->Currency;
    result.IssueDate = inv->IssueDate;
    result.Amount = inv->DuePayable;

    if (inv->Lines.empty())
        throw EUserError("Die Rechnung enthält keine Positionen.");
    // A supporting document that cannot be decoded would be missing from the PDF without a word.
    for (const TXAttachment& attachment : inv->Attachments)
        if (attachment.DataUnreadable)
            throw EUserError(
                "Der Anhang \"" +
                (!attachment.FileName.empty() ? attachment.FileName
                 : !attachment.Id.empty()     ? attachment.Id
                                              : attachment.Description) +
                "\" ist nicht lesbar: Seine Base64-Daten sind fehlerhaft, er könnte nicht eingebettet werden.");

    // A CII source is embedded as its own XML; any other syntax has CII XML built from the model.
    const TBytes cii = inv->Syntax == TXSyntax::sxCII ? EmbeddedCiiSource(*inv) : BuildCiiXml(*inv);

    const fs::path source(fileName);
    // OutputDir wins; otherwise the source's folder is used, or "." for a bare file name.
    const std::string folder = !options.OutputDir.empty() ? options.OutputDir
                               : source.has_parent_path() ? source.parent_path().string()
                                                          : std::string(".");
    fs::create_directories(folder, ec);
    // The error is saved before is_directory reuses ec.
    const int folderError = ec.value();
    const bool folderReady = fs::is_directory(folder, ec);

    // The name is reserved before the folder check, so Target is set even when the folder is
    // unusable.
    TReservedTarget target(turn, folder, BuildOutputName(options.Pattern, *inv), options.Overwrite);
    result.Target = target.Path();
    if (!folderReady)
        throw EUserError(PdfWriteFailureMessage(folderError == EEXIST ? ENOTDIR
                                                : folderError != 0    ? folderError
                                                                      : ENOENT,
                                                result.Target));

    TPdfOptions pdf;
    pdf.FontName = options.FontName;
    pdf.EmbedOriginal = options.EmbedOriginal;
    pdf.SourceName = source.filename().string();
    pdf.GiroCode = options.GiroCode;
    pdf.FontFiles = &session.FontFiles;
    const TBuiltInvoicePdf built = BuildInvoicePdf(*inv, cii, target.Path(), pdf);
    // Notes are kept before writing, so they survive even if the write fails.
    result.Warnings = built.Notes;
    try {
        target.Write(built.File);
    } catch (const std::system_error& error) {
        // The target's path is read again after the write attempt, on failure here and on success
        // below.
        result.Target = target.Path();
        throw EUserError(PdfWriteFailureMessage(error.code().value(), result.Target));
    }
    result.Target = target.Path();

    result.Ok = true;
    result.Message =
        inv->ProfileText() + " / " + inv->SyntaxText() + " \u2192 ZUGFeRD (" + FacturXLevel(inv->CustomizationId) + ")";
}

}  // namespace

TConvertResult ConvertFile(const std::string& fileName, const TConvertOptions& options, TConvertSession& session,
                           size_t index)
{
    TConvertResult result;
    result.Source = fileName;
    try {
        // The turn is constructed inside the try, so its own failures also become messages; it is
        // destroyed when the try block is left, before any handler runs.
        const TNamingTurn turn(session.Targets, index);
        Convert(fileName, options, session, turn, result);
    } catch (const EUserError& e) {
        result.Message = e.what();
    } catch (const std::bad_alloc&) {
        result.Message = "Nicht genügend Arbeitsspeicher für diese Datei.";
    } catch (const std::exception& e) {
        result.Message = std::string("Unerwarteter Fehler: ") + e.what();
    }
    return result;
}

// A fresh session at index 0, so no other file competes for the name.
TConvertResult ConvertFile(const std::string& fileName, const TConvertOptions& options)
{
    TConvertSession session;
    return ConvertFile(fileName, options, session, 0);
}
