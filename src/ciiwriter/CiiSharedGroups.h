// CII groups that the document header and the line items both write: VAT rates, allowances
// and charges, periods, referenced documents and accounting accounts.
#pragma once

#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "ciiwriter/XmlOut.h"
#include "model/Invoice.h"

// The VAT rate is left out for category "O" (not subject to VAT): lines, allowances and
// charges of that category must carry none.
void WriteRate(TXmlOut& out, bool hasRate, double rate, const std::string& category);

// Only document-level entries carry their VAT category (withTax).
void WriteAllowCharge(TXmlOut& out, const TXAllowCharge& entry, bool withTax);

// Nothing when both dates are 0.
void WritePeriod(TXmlOut& out, TDateTime start, TDateTime end);

// Nothing when the identifier is empty.
void WriteReferencedDocument(TXmlOut& out, std::string_view tag, const std::string& id);

// An invoiced object identifier (BT-18, BT-128) is a referenced document of type 130.
void WriteObjectReference(TXmlOut& out, const std::string& id, const std::string& scheme);

void WriteAccountingAccount(TXmlOut& out, const std::string& id);
