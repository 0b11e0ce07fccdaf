// Reads an XML file into a TXInvoice, choosing the UBL or CII reader by the root element.
#pragma once

#include <memory>
#include <string>

#include "base/UserError.h"
#include "model/Invoice.h"

// Throws EUserError with a German message when the file cannot be read, is not XML,
// is not an invoice, or has no invoice number.
std::unique_ptr<TXInvoice> LoadInvoice(const std::string& fileName);

// The same for the file's bytes, already read; fileName becomes the invoice's SourceFile.
std::unique_ptr<TXInvoice> LoadInvoiceBytes(TBytes raw, const std::string& fileName);
