// Reading a whole file into memory for the engine's font, profile and image inputs.
#pragma once

#include "base/Bytes.h"

#include <string>

// Throws EUserError "Datei kann nicht gelesen werden: " + path when the file cannot be read.
TBytes ReadWholeFile(const std::string& path);
