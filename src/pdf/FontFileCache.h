// Keeps the bytes of installed font files in memory, so a batch reads each face once instead of
// once per invoice.
#pragma once

#include "base/Bytes.h"

#include <memory>
#include <string>

// The bytes of the file at APath, read again only when the file is no longer the one read before
// (other size, modification time or inode). Throws like ReadWholeFile.
std::shared_ptr<const TBytes> ReadFontFile(const std::string& APath);
