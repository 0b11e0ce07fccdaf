#include "pdf/FontFileCache.h"

#include "pdf/FileRead.h"

#include <sys/stat.h>

bool TFontFileCache::Identify(const std::string& APath, TFileIdentity& AIdentity)
{
    struct stat st {};
    if (::stat(APath.c_str(), &st) != 0)
        return false;
    AIdentity = {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                 st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
    return true;
}

std::shared_ptr<const TBytes> TFontFileCache::Read(const std::string& APath)
{
    TFileIdentity before;
    if (!Identify(APath, before))
        return std::make_shared<const TBytes>(ReadWholeFile(APath));
    {
        std::lock_guard lock(FMutex);
        if (auto hit = FFiles.find(APath); hit != FFiles.end() && hit->second.Identity == before)
            return hit->second.Bytes;
    }
    auto bytes = std::make_shared<const TBytes>(ReadWholeFile(APath));
    // A file replaced while it was read is not remembered: its bytes may belong to neither version.
    TFileIdentity after;
    if (Identify(APath, after) && after == before) {
        std::lock_guard lock(FMutex);
        FFiles[APath] = {before, bytes};
    }
    return bytes;
}
