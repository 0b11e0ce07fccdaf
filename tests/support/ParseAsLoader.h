// Parses XML text the way the invoice loader does, so a reader test sees the tree the program sees.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "model/XmlNodes.h"

inline pugi::xml_parse_result ParseAsLoader(pugi::xml_document& document, const std::string& text)
{
    return document.load_buffer(text.data(), text.size(), XmlParseOptions);
}
