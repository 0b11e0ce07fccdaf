// The XMP metadata packet of a PDF/A-3b file, with the Factur-X extension schema when
// the document asks for it.
#pragma once

#include "base/Bytes.h"

#include <string>

class TPdfDocument;

// The packet as UTF-8 bytes; xmpDate is the date text of MakePdfDates.
TBytes BuildXmp(const TPdfDocument& doc, const std::string& xmpDate);
