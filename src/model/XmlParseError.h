// Turns what the XML parser reports about a broken document into a German sentence that says
// what is wrong and where (line and column), for the loader's error message.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "base/Bytes.h"

// The description of a failed parse of `raw`, e.g. "End-Tag passt nicht zum Start-Tag (Zeile 3, Spalte 7)".
std::string DescribeXmlParseError(const pugi::xml_parse_result& result, const TBytes& raw);

// For a document the parser read as UTF-8: the description of the first byte sequence that is not
// valid UTF-8, or the empty string when the whole document is valid.
std::string DescribeInvalidUtf8(const TBytes& raw);
