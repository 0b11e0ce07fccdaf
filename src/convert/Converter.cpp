#include "convert/Converter.h"

#include <filesystem>
#include <memory>
#include <mutex>

#include "base/UserError.h"
#include "ciiwriter/CiiWriter.h"
#include "ciiwriter/FacturXGuideline.h"
#include "convert/OutputNaming.h"
#include "convert/TargetReservation.h"
#include "model/InvoiceLoader.h"
#include "pdf/PdfDocument.h"
#include "render/InvoicePdf.h"
#include "render/RenderText.h"

namespace fs = std::filesystem;

namespace {

EUserError PdfNotWritable(const std::string& target)
{
    return EUserError("Die PDF-Datei konnte nicht geschrieben werden (noch in einem anderen Programm geöffnet?): " +
                      target);
}

// The profile file is written on first use; one conversion at a time may do that.
std::string SharedIccProfilePath()
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    return IccProfilePath();
}

void Convert(const std::string& fileName, const TConvertOptions& options, TConvertResult& result)
{
    std::error_code ec;
    if (!fs::exists(fileName, ec)) throw EUserError("Datei nicht gefunden.");

    std::unique_ptr<TXInvoice> inv = LoadInvoice(fileName);
    inv->PartialAsInvoice = options.PartialAsInvoice;
    result.Number = inv->Number;
    result.Seller = PartyDisplayName(inv->Seller);
    result.Buyer = PartyDisplayName(inv->Buyer);
    result.DocType = inv->DocTypeText();
    result.Profile = inv->ProfileText();
    result.Syntax = inv->SyntaxText();
    result.Currency = inv->Currency;
    result.IssueDate = inv->IssueDate;
    result.Amount = inv->DuePayable;

    if (inv->Lines.empty()) throw EUserError("Die Rechnung enthält keine Positionen.");

    const TBytes cii = inv->Syntax == TXSyntax::sxCII ? EmbeddedCiiSource(*inv) : BuildCiiXml(*inv);

    const fs::path source(fileName);
    const std::string folder = !options.OutputDir.empty() ? options.OutputDir
                               : source.has_parent_path() ? source.parent_path().string()
                                                          : std::string(".");
    fs::create_directories(folder, ec);
    const bool folderReady = fs::is_directory(folder);

    TReservedTarget target(folder, BuildOutputName(options.Pattern, *inv), options.Overwrite);
    result.Target = target.Path();
    if (!folderReady) throw PdfNotWritable(result.Target);

    TPdfOptions pdf;
    pdf.FontName = options.FontName;
    pdf.IccFile = SharedIccProfilePath();
    pdf.EmbedOriginal = options.EmbedOriginal;
    pdf.SourceName = source.filename().string();
    pdf.GiroCode = options.GiroCode;
    try {
        RenderInvoicePdf(*inv, cii, target.Path(), pdf);
    } catch (const EPdfFileWriteError&) {
        throw PdfNotWritable(result.Target);
    }

    result.Ok = true;
    result.Message = inv->ProfileText() + " / " + inv->SyntaxText() + " \u2192 ZUGFeRD (" +
                     FacturXLevel(inv->CustomizationId) + ")";
}

}  // namespace

TConvertResult ConvertFile(const std::string& fileName, const TConvertOptions& options)
{
    TConvertResult result;
    result.Source = fileName;
    try {
        Convert(fileName, options, result);
    } catch (const EUserError& e) {
        result.Message = e.what();
    } catch (const std::bad_alloc&) {
        result.Message = "Nicht genügend Arbeitsspeicher für diese Datei.";
    } catch (const std::exception& e) {
        result.Message = std::string("Unerwarteter Fehler: ") + e.what();
    }
    return result;
}
