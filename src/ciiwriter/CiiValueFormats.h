// How numbers, dates, identifiers and attribute texts appear in the written CII document.
// All of it is independent of the process locale: "." as decimal separator, no grouping.
#pragma once

#include <string>
#include <string_view>

#include "base/DateTime.h"

class TXmlOut;

// Escapes quote, ampersand and angle brackets; keeps tab, line feed and carriage return;
// drops every other control character below U+0020 and the non-characters U+FFFE, U+FFFF
// and lone surrogates (XML 1.0 cannot carry them).
// Apostrophes stay as they are. Serves element text and attribute values alike.
std::string XmlEscape(std::string_view text);
// The same, appended to result.
void AppendXmlEscaped(std::string& result, std::string_view text);

// name="escaped value"
std::string XmlAttr(std::string_view name, std::string_view value);

// Cents, with an exact half of the hundredfold value going to the even cent (0.125 -> 0.12),
// then exactly two decimals.
std::string FmtAmount(double value);
// Two to six decimals, trailing zeros beyond the second dropped.
std::string FmtPrice(double value);
// At most four decimals, trailing zeros and a bare decimal point dropped.
std::string FmtQuantity(double value);
// Exactly two decimals, rounded half away from zero on the exact binary value (0.125 -> 0.13).
std::string FmtPercent(double value);
// "yyyymmdd", the CII date format 102.
std::string FmtDate102(TDateTime date);

// The schemeID attribute text, or empty when there is no scheme.
std::string SchemeAttr(std::string_view scheme);

// The element with a udt:DateTimeString child in format 102.
void WriteDateTime(TXmlOut& out, std::string_view tag, TDateTime date);
