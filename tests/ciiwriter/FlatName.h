// Flat file names for corpus paths, so documents written from the corpus can sit in one folder.
#pragma once

#include <string>

std::string FlatName(const std::string& corpusPath);
