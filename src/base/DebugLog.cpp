/*
 * Reads the environment once per process and writes each note as a single fwrite of the prefixed
 * line.
 */
#include "base/DebugLog.h"

#include <cstdio>
#include <cstdlib>

bool DebugLogEnabled()
{
    static const bool enabled = [] {
        const char* value = std::getenv("VELLUMO_DEBUG");
        return value && *value;
    }();
    return enabled;
}

void DebugLog(const std::string& text)
{
    if (!DebugLogEnabled())
        return;
    const std::string line = "vellumo: " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}
