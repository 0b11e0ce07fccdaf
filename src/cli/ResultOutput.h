// How vellumo-cli prints one conversion result: a readable line like a row of the window's
// result list, or one JSON object per line for scripts.
#pragma once

#include <string>

#include "convert/Converter.h"

// Status, seller, number, date, amount with currency, format, then the PDF path or the message,
// separated by " | ".
std::string ResultLine(const TConvertResult& r);

// One JSON object without line break; issueDate is "YYYY-MM-DD" or null.
std::string ResultJson(const TConvertResult& r);
