// Converts one XML invoice into one hybrid ZUGFeRD / Factur-X PDF and reports what happened;
// every failure comes back as a German message in the result, so a batch never stops.
#pragma once

#include <string>
#include <vector>

#include "base/DateTime.h"
#include "convert/TargetReservation.h"
#include "pdf/FontFileCache.h"

struct TConvertOptions {
    std::string Pattern;     // file name pattern with placeholders
    std::string OutputDir;   // empty: the folder of the source file
    bool Overwrite = false;  // replace an existing PDF instead of numbering a new one
    bool EmbedOriginal = false;
    bool PartialAsInvoice = false;
    bool GiroCode = true;  // the payment QR code where the invoice allows one
    std::string FontName;  // empty: Arial
};

struct TConvertResult {
    bool Ok = false;
    std::string Source;   // exactly as passed in
    std::string Target;   // set once the name is chosen, also when writing then fails
    std::string Message;  // summary on success, the error message on failure
    std::string Number;
    std::string Seller;
    std::string Buyer;
    std::string DocType;
    std::string Profile;
    std::string Syntax;
    std::string Currency;
    TDateTime IssueDate = 0;
    double Amount = 0;                  // the amount due, not the grand total
    std::vector<std::string> Warnings;  // German notes on a PDF that was written, e.g. a substituted font
};

// What the conversions of one batch share: the font files read so far, and the PDF names held and
// the order in which the files take them. A batch owns one and hands it to every conversion.
struct TConvertSession {
    TFontFileCache FontFiles;
    TTargetRegistry Targets;
};

// Converts file number `index` of the session's batch (counted from 0 in the order the files are
// started); it takes its PDF name after files 0 to index-1. Safe to call from several threads at
// once: conversions that choose the same file name receive distinct numbered names, or with
// Overwrite take turns writing the file.
TConvertResult ConvertFile(const std::string& fileName, const TConvertOptions& options, TConvertSession& session,
                           size_t index);

// One file on its own, with a fresh session.
TConvertResult ConvertFile(const std::string& fileName, const TConvertOptions& options);
