// The rows of the corpus manifest that the CII writer's conformance tests need.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct TCorpusEntry {
    std::string Path;    // relative to the corpus folder, e.g. "xml/ubl/cen/..."
    std::string Syntax;  // "UBL-Invoice", "UBL-CreditNote" or "CII"
    bool ValidEn16931 = false;
    bool ValidXRechnung = false;
};

std::vector<TCorpusEntry> ReadCorpusManifest(const std::filesystem::path& manifestFile);

// A flat file name for a corpus path, so written documents can sit in one folder.
std::string FlatName(const std::string& corpusPath);
