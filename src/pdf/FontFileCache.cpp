/*
 * Keeps whole font files in a mutex-guarded map keyed by path, each tagged with the file's device,
 * inode, size and modification and change times; Read returns the stored bytes only while that
 * identity still matches.
 */
#include "pdf/FontFileCache.h"

#include "pdf/FileRead.h"

#include <sys/stat.h>

bool TFontFileCache::Identify(const std::string& path, TFileIdentity& identity)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    identity = {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
    return true;
}

std::shared_ptr<const TBytes> TFontFileCache::Read(const std::string& path)
{
    TFileIdentity before;
    // A file that cannot be stat'ed is read without caching; any failure then comes from
    // ReadWholeFile.
    if (!Identify(path, before))
        return std::make_shared<const TBytes>(ReadWholeFile(path));
    {
        std::lock_guard lock(FMutex);
        if (auto hit = FFiles.find(path); hit != FFiles.end() && hit->second.Identity == before)
            return hit->second.Bytes;
    }
    // The file is read outside the lock, so two threads may read the same file at once; the later
    // store wins.
    auto bytes = std::make_shared<const TBytes>(ReadWholeFile(path));
    // A file replaced while it was read is not remembered: its bytes may belong to neither version.
    TFileIdentity after;
    if (Identify(path, after) && after == before) {
        std::lock_guard lock(FMutex);
        FFiles[path] = {before, bytes};
    }
    return bytes;
}
