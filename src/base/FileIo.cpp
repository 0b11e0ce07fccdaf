#include "base/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace {

constexpr std::size_t kChunk = 1 << 20;

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, data + done, std::min(kChunk, size - done));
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

bool ReadFileBytes(const std::string& path, TBytes& data, int& error)
{
    data.clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        error = EISDIR;
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        error = errno;
        return false;
    }
    // One read of the size the file has now; a file that grows meanwhile is read on to its end.
    data.resize(::fstat(::fileno(file.get()), &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0);
    std::size_t filled = std::fread(data.data(), 1, data.size(), file.get());
    if (filled == data.size()) {
        std::uint8_t buffer[65536];
        std::size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
            data.insert(data.end(), buffer, buffer + count);
            filled += count;
        }
    }
    data.resize(filled);
    if (std::ferror(file.get())) {
        error = errno;
        data.clear();
        return false;
    }
    return true;
}

void WriteFileAtomically(const std::string& path, const void* data, std::size_t size, bool syncToDisk)
{
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), path);
    bool ok = ::fchmod(fd, TargetMode(path)) == 0 && WriteAll(fd, static_cast<const std::uint8_t*>(data), size) &&
              (!syncToDisk || ::fsync(fd) == 0);
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        std::remove(temp.c_str());
        throw std::system_error(error, std::generic_category(), path);
    }
}
