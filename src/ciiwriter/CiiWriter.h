// Writes an invoice as a UN/CEFACT Cross Industry Invoice D16B document, the XML that a
// ZUGFeRD 2 / Factur-X PDF carries as its embedded "factur-x.xml".
#pragma once

#include "base/Bytes.h"
#include "model/Invoice.h"

// The complete document as UTF-8 without byte order mark, elements in schema order.
// Values are copied as they stand: nothing is computed or checked, and empty fields
// lead to empty or missing elements, so it never fails on model content.
TBytes BuildCiiXml(const TXInvoice& invoice);
