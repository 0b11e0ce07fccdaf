// Keeps deflated font programs on disk between runs, so a freshly started process does not
// compress the same font file again (the largest part of converting one invoice).
#pragma once

#include "base/Bytes.h"

#include <optional>
#include <string>

// The folder of the cache: $XDG_CACHE_HOME/Vellumo, else ~/.cache/Vellumo; "" when the
// cache is switched off by a non-empty VELLUMO_NO_DISK_CACHE or no home folder is known.
std::string DeflateCacheFolder();

// The compressed form of Data stored by an earlier run, or nothing when there is none or the
// stored file does not pass its checks (wrong size, damaged bytes, other zlib version).
std::optional<TBytes> LoadCachedDeflate(const TBytes& Data);

// Stores Compressed as the level-9 deflated form of Data. Writes a temporary file and renames
// it, so readers never see half a file; failures only mean the next run compresses again.
void StoreCachedDeflate(const TBytes& Data, const TBytes& Compressed);
