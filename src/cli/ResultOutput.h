// How vellumo-cli prints one conversion result: a readable line like a row of the window's
// result list, or one JSON object per line for scripts.
#pragma once

#include <string>

#include "convert/Converter.h"

// Status, seller, number, date, amount with currency, format, then the PDF path or the message,
// separated by " | ".
std::string ResultLine(const TConvertResult& r);

// Text from an invoice or a file name made safe for one line on a terminal: control characters
// (line breaks, escape sequences) become blanks, malformed UTF-8 becomes U+FFFD.
std::string PrintableText(const std::string& s);

// One JSON object without line break; issueDate is "YYYY-MM-DD" or null.
std::string ResultJson(const TConvertResult& r);
