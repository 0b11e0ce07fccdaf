// Namespace-blind lookups in a parsed XML document that are safe on absent nodes,
// the building blocks of both invoice readers.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "base/AsciiText.h"

// How the loader parses an invoice: whitespace-only text is kept, because text below an element
// is read exactly as written; a DOCTYPE is skipped, never interpreted.
inline constexpr unsigned XmlParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;

std::string LocalNameOf(const char* qualifiedName);
std::string LocalNameOf(pugi::xml_node node);
pugi::xml_node FindChild(pugi::xml_node node, std::string_view localName);
std::vector<pugi::xml_node> FindChildren(pugi::xml_node node, std::string_view localName);
pugi::xml_node FindPath(pugi::xml_node node, std::initializer_list<std::string_view> names);
std::string NodeText(pugi::xml_node node);
std::string PathText(pugi::xml_node node, std::initializer_list<std::string_view> names);
std::string AttrValue(pugi::xml_node node, std::string_view localName);
bool HasText(pugi::xml_node node);
