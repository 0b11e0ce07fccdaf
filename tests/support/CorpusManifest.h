// The shared corpus's MANIFEST.tsv as rows of named columns, keyed by the file's path
// relative to the corpus folder (e.g. "xml/ubl/xrts/.../01.01a-INVOICE_ubl.xml").
#pragma once

#include <filesystem>
#include <map>
#include <string>

using TManifestRow = std::map<std::string, std::string>;

// Empty when the file cannot be read; a row lacks the columns its line does not reach.
std::map<std::string, TManifestRow> ReadCorpusManifest(const std::filesystem::path& file);
