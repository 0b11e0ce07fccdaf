// Finds the TrueType file of a font family in the system's font folders (platform code).
#pragma once

#include <string>

// The path of the regular or bold file of the family, or "" when none exists. Tries the
// usual file names in the font folders first, then asks fontconfig, accepting its answer
// only when the family matches (fontconfig would otherwise quietly offer a substitute).
std::string FindFontFile(const std::string& face, bool bold);
