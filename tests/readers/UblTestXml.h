// Runs small UBL documents written as literal text through the UBL reader, so each test
// states only the elements it is about.
#pragma once

#include <string>

#include "model/Invoice.h"

// Parses xml the way the loader does (whitespace-only text kept) and reads its root with
// the UBL reader; a document the parser rejects fails the calling test.
TXInvoice ReadUblText(const std::string& xml);

// body inside an <Invoice> or <CreditNote> root that declares the UBL namespaces as the
// default, cac and cbc.
std::string UblInvoice(const std::string& body);
std::string UblCreditNote(const std::string& body);
