// Locale-independent parsing of the numbers, dates and Base64 data found in invoice XML.
#pragma once

#include <string_view>

#include "base/Bytes.h"
#include "base/DateTime.h"

// A plain decimal number with "." (optional sign and exponent); 0 for anything else.
double ParseNumber(std::string_view text);

// "20240315" or "2024-03-15…" as a date; 0 when it is not a real calendar day.
TDateTime ParseXmlDate(std::string_view text);

// Standard Base64 with blanks and line breaks ignored; empty when the text is not valid Base64.
TBytes DecodeBase64Text(std::string_view text);
