// Writes a finished file in one piece: into a temporary file beside the target, renamed
// over it once complete, so a failure never leaves a partial file or loses the old one.
#pragma once

#include "base/Bytes.h"

#include <string>

// Throws EPdfFileWriteError "Datei kann nicht geschrieben werden: " + path on failure.
void WriteFileAtomically(const std::string& APath, const TBytes& AData);
