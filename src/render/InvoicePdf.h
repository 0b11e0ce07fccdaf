// Turns a loaded invoice and its CII XML into the finished hybrid ZUGFeRD / Factur-X
// PDF/A-3 file.
#pragma once

#include <string>
#include <vector>

#include "base/Bytes.h"
#include "model/Invoice.h"

class TFontFileCache;

struct TPdfOptions {
    std::string FontName;                 // font family for all text; empty means "Arial"
    bool EmbedOriginal = false;           // also embed the source XML when it is UBL
    std::string SourceName;               // file name of the source XML, without folders
    bool GiroCode = true;                 // the payment QR code where the invoice allows one
    TFontFileCache* FontFiles = nullptr;  // shared by the documents of a batch; none: read afresh
};

// Lays the invoice out, embeds "factur-x.xml" (ciiXml), optionally the UBL source and the
// invoice's own supporting documents, and writes the PDF. Every failure propagates. Returns
// German notes for the result: a font that stood in for the requested family, and characters
// that no installed font has.
std::vector<std::string> RenderInvoicePdf(const TXInvoice& inv, const TBytes& ciiXml, const std::string& fileName,
                                          const TPdfOptions& options);

struct TBuiltInvoicePdf {
    TBytes File;
    std::vector<std::string> Notes;  // as RenderInvoicePdf returns them
};

// The same PDF in memory, for a caller that claims the file name itself; fileName only enters
// the file identifier.
TBuiltInvoicePdf BuildInvoicePdf(const TXInvoice& inv, const TBytes& ciiXml, const std::string& fileName,
                                 const TPdfOptions& options);
