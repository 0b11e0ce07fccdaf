// The trade parties and postal addresses of the written CII document.
#pragma once

#include <string_view>

#include "ciiwriter/XmlOut.h"
#include "model/Invoice.h"

// Nothing when the address counts as empty (an address holding only a subdivision does).
void WriteAddress(TXmlOut& out, const TXAddress& address);

// Seller and buyer are written full; payee and tax representative carry no legal info,
// trading name, contact, electronic address or tax number in CII.
void WriteParty(TXmlOut& out, std::string_view tag, const TXParty& party, bool full);
