// Notes for whoever looks into an odd result: written to standard error only when the
// environment variable VELLUMO_DEBUG is set and not empty, never shown to users otherwise.
#pragma once

#include <string>

bool DebugLogEnabled();

// One line "vellumo: <text>"; safe from several threads (one write per line).
void DebugLog(const std::string& text);
