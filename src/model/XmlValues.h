// Locale-independent parsing of the numbers, dates and Base64 data found in invoice XML.
#pragma once

#include <optional>
#include <string_view>

#include "base/Bytes.h"
#include "base/DateTime.h"

// A plain decimal number with "." (optional sign and exponent); 0 for anything else.
double ParseNumber(std::string_view text);

// "20240315" or "2024-03-15…" as a date; 0 when it is not a real calendar day.
TDateTime ParseXmlDate(std::string_view text);

// Standard Base64 (UTF-8 text), read tolerantly where the meaning is unambiguous: whitespace of
// any kind anywhere (also a form feed or a no-break space) is ignored, and missing "=" padding is
// supplied. Nothing when the text is not Base64 (a foreign character, "=" inside the data, a
// length that leaves a single character over), so that the caller never drops data unnoticed.
std::optional<TBytes> DecodeBase64Text(std::string_view text);
