// Reading a whole file in one go and replacing a file in one piece; callers turn the error
// into their own German message.
#pragma once

#include <cstddef>
#include <string>

#include "base/Bytes.h"

// Reads the whole file into data. On failure returns false with the errno value in error
// (EISDIR for a folder); data is then empty.
bool ReadFileBytes(const std::string& path, TBytes& data, int& error);

// Writes into a temporary file beside the target and renames it over the target once complete,
// so the target always holds either the old or the whole new content. An existing target keeps
// its permissions. syncToDisk also flushes the data to the disk before the rename.
// Throws std::system_error naming the path; no temporary file is left behind.
void WriteFileAtomically(const std::string& path, const void* data, std::size_t size, bool syncToDisk = false);
