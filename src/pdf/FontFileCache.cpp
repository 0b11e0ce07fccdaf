#include "pdf/FontFileCache.h"

#include "pdf/FileRead.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <tuple>

namespace {

using TFileIdentity = std::tuple<dev_t, ino_t, off_t, long long, long long>;

struct TCachedFile {
    TFileIdentity Identity;
    std::shared_ptr<const TBytes> Bytes;
};

bool Identify(const std::string& path, TFileIdentity& identity)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    identity = {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
    return true;
}

}  // namespace

std::shared_ptr<const TBytes> ReadFontFile(const std::string& APath)
{
    static std::mutex mutex;
    static std::map<std::string, TCachedFile> files;
    TFileIdentity before;
    if (!Identify(APath, before))
        return std::make_shared<const TBytes>(ReadWholeFile(APath));
    {
        std::lock_guard lock(mutex);
        if (auto hit = files.find(APath); hit != files.end() && hit->second.Identity == before)
            return hit->second.Bytes;
    }
    auto bytes = std::make_shared<const TBytes>(ReadWholeFile(APath));
    // A file replaced while it was read is not remembered: its bytes may belong to neither version.
    TFileIdentity after;
    if (Identify(APath, after) && after == before) {
        std::lock_guard lock(mutex);
        files[APath] = {before, bytes};
    }
    return bytes;
}
