// The guideline identifier (BT-24) that the embedded "factur-x.xml" declares, so that it names
// the same Factur-X profile as the PDF's metadata.
#pragma once

#include <string>

#include "base/Bytes.h"
#include "model/Invoice.h"

// ZUGFeRD 1 called the profile that Factur-X names EN 16931 "comfort"; no Factur-X level
// matches that identifier, so it is declared as the EN 16931 identifier. Every other
// identifier is kept.
std::string FacturXGuideline(const std::string& customizationId);

// The bytes to embed for a CII source: the source itself, or, when its guideline identifier
// is replaced by FacturXGuideline, a copy differing only in that identifier's text.
TBytes EmbeddedCiiSource(const TXInvoice& invoice);
