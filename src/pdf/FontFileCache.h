// Keeps the bytes of installed font files in memory, so a batch reads each face once instead of
// once per invoice. The batch owns one and hands it down; a document without one reads afresh.
#pragma once

#include "base/Bytes.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include <sys/types.h>

class TFontFileCache {
public:
    TFontFileCache() = default;
    TFontFileCache(const TFontFileCache&) = delete;
    TFontFileCache& operator=(const TFontFileCache&) = delete;

    // The bytes of the file at path, read again only when the file is no longer the one read
    // before (other size, modification time or inode). Safe from several threads. Throws like
    // ReadWholeFile.
    std::shared_ptr<const TBytes> Read(const std::string& path);

private:
    using TFileIdentity = std::tuple<dev_t, ino_t, off_t, long long, long long>;
    struct TCachedFile {
        TFileIdentity Identity;
        std::shared_ptr<const TBytes> Bytes;
    };
    static bool Identify(const std::string& path, TFileIdentity& identity);

    std::mutex FMutex;
    std::map<std::string, TCachedFile> FFiles;
};
