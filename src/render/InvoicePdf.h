// Turns a loaded invoice and its CII XML into the finished hybrid ZUGFeRD / Factur-X
// PDF/A-3 file, and provides the sRGB profile file that the output intent embeds.
#pragma once

#include <string>

#include "base/Bytes.h"
#include "model/Invoice.h"

struct TPdfOptions {
    std::string FontName;      // font family for all text; empty means "Arial"
    std::string IccFile;       // ICC profile file for the output intent
    bool EmbedOriginal = false;  // also embed the source XML when it is UBL
    std::string SourceName;    // file name of the source XML, without folders
    bool GiroCode = true;      // the payment QR code where the invoice allows one
};

// Lays the invoice out, embeds "factur-x.xml" (ciiXml), optionally the UBL source and the
// invoice's own supporting documents, and writes the PDF. Every failure propagates.
void RenderInvoicePdf(const TXInvoice& inv, const TBytes& ciiXml, const std::string& fileName,
                      const TPdfOptions& options);

// Path of an sRGB profile file, written to "Vellumo/sRGB.icc" in the temporary folder on
// first use. Never throws; a path that does not exist is reported when the PDF is saved.
std::string IccProfilePath();
