// A readable, stable text form of a loaded invoice model for golden tests and failure
// messages: one "Field: value" line per field that holds something.
#pragma once

#include <string>

#include "model/Invoice.h"

// Empty texts, zero numbers and dates, false flags and empty lists are left out, except
// that a number whose Has flag is set is always written (a given 0 % rate matters).
// SourceFile and RawXml are left out because they depend on where the file was read from.
// Dates read YYYY-MM-DD, numbers in their shortest round-trip form, attachment data as
// its size, an FNV-1a checksum and its leading bytes in hex.
std::string DumpInvoice(const TXInvoice& invoice);
