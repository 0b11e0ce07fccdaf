#include "pdf/FileWrite.h"

#include "pdf/PdfDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

constexpr std::size_t kChunk = 1 << 20;

bool WriteAll(int fd, const TBytes& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const std::size_t part = std::min(kChunk, data.size() - done);
        const ssize_t written = ::write(fd, data.data() + done, part);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The permissions a newly created file would get: an existing target keeps its own.
mode_t TargetMode(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    // umask can only be read by setting it; doing that on every save races between threads that
    // save at once and can leave the process with umask 0, so it is read once and kept.
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return 0666 & ~mask;
}

}  // namespace

void WriteFileAtomically(const std::string& APath, const TBytes& AData)
{
    const auto fail = [&APath]() { throw EPdfFileWriteError("Datei kann nicht geschrieben werden: " + APath); };
    std::string temp = APath + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        fail();
    const bool ok = ::fchmod(fd, TargetMode(APath)) == 0 && WriteAll(fd, AData);
    if (::close(fd) != 0 || !ok || std::rename(temp.c_str(), APath.c_str()) != 0) {
        std::remove(temp.c_str());
        fail();
    }
}
