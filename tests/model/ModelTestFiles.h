// Small helpers the model tests share: our fixture folder, scratch files, and XML text parsed the way
// the loader parses files.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

std::filesystem::path ModelFixture(const std::string& name);

// Writes the bytes to a scratch file of that name and returns its path.
std::string WriteScratchFile(const std::string& name, const std::string& bytes);

// Parses XML text keeping whitespace-only text nodes, as the loader does; fails the test when it is not XML.
std::unique_ptr<pugi::xml_document> ParseXmlText(const std::string& text);
