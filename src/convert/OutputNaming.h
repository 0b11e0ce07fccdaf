// Names the PDF of an invoice: expands the user's pattern with placeholders such as {Lieferant}
// and {Nummer} into a safe file name, gives the settings preview, and avoids existing files.
#pragma once

#include <functional>
#include <string>

#include "base/DateTime.h"
#include "model/Invoice.h"

// Replaces the characters a file name cannot hold by "-" and runs of blanks or control
// characters by one blank; trims the result.
std::string SanitizeFileName(const std::string& s);

// Trimmed, and cut to its first 60 characters (trimmed again) when longer.
std::string ClipName(const std::string& s);

// The cleaned file name without extension; may be empty. Placeholder keys ignore letter case;
// unknown placeholders stay as written. At most 180 characters and 240 bytes.
std::string ExpandNamePattern(const std::string& pattern, const std::string& seller, const std::string& number,
                              const std::string& docType, const std::string& buyer, TDateTime date, double amount,
                              const std::string& sourceFile, const std::string& currency);

// The name for an invoice, never empty: the pattern, else seller and number, else "Rechnung".
std::string BuildOutputName(const std::string& pattern, const TXInvoice& inv);

// The preview of a pattern from fixed sample data, with ".pdf".
std::string SampleFileName(const std::string& pattern);

// Dir joined with BaseName + ".pdf"; unless overwrite, the first of "BaseName (2).pdf",
// "BaseName (3).pdf", ... that does not exist yet (nor is held by alsoTaken, when given).
std::string UniqueFileName(const std::string& dir, const std::string& baseName, bool overwrite,
                           const std::function<bool(const std::string&)>& alsoTaken = {});
