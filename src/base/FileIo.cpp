#include "base/FileIo.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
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

// The permissions a newly created file gets. umask can only be read by setting it; doing that on
// every save races between threads that save at once and can leave the process with umask 0, so
// it is read once and kept.
mode_t NewFileMode()
{
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return 0666 & ~mask;
}

// An existing target keeps its own permissions.
mode_t TargetMode(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : NewFileMode();
}

}  // namespace

bool ReadFileBytes(const std::string& path, TBytes& data, int& error, std::uint64_t maxSize)
{
    data.clear();
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = errno;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
        return false;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxSize) {
        error = EFBIG;
        return false;
    }
    // Sized once from the file as it is now; a file that grows meanwhile is read on, up to the limit.
    data.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == data.size()) {
            if (filled > maxSize) {
                data.clear();
                error = EFBIG;
                return false;
            }
            data.resize(std::min<std::uint64_t>(maxSize + 1, std::max<std::size_t>(2 * filled, 65536)));
        }
        const ssize_t count = ::read(fd, data.data() + filled, data.size() - filled);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            data.clear();
            return false;
        }
        if (count == 0)
            break;
        filled += static_cast<std::size_t>(count);
    }
    if (filled > maxSize) {
        data.clear();
        error = EFBIG;
        return false;
    }
    data.resize(filled);
    return true;
}

namespace {

constexpr const char* TempPrefix = ".vellumo-";
constexpr const char* TempSuffix = ".tmp";

[[noreturn]] void ThrowErrno(const std::string& what, int error = errno)
{
    throw std::system_error(error, std::generic_category(), what);
}

// A leftover of ours: the writing process is gone (and ten minutes have passed, in case the
// folder is shared with another machine whose processes we cannot see), or it is a day old.
bool IsStaleTemporary(const std::string& name, const struct stat& st)
{
    const std::size_t prefix = std::char_traits<char>::length(TempPrefix);
    const std::size_t suffix = std::char_traits<char>::length(TempSuffix);
    if (name.size() <= prefix + suffix || name.compare(0, prefix, TempPrefix) != 0 ||
        name.compare(name.size() - suffix, suffix, TempSuffix) != 0 || !S_ISREG(st.st_mode))
        return false;
    const long pid = std::strtol(name.c_str() + prefix, nullptr, 10);
    const auto age = std::time(nullptr) - st.st_mtime;
    const bool ownerGone = pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
    return (ownerGone && age > 600) || age > 86400;
}

void RemoveStaleTemporaries(const std::string& folder)
{
    static std::mutex mutex;
    static std::set<std::string> cleaned;
    {
        std::lock_guard lock(mutex);
        if (!cleaned.insert(folder).second)
            return;
    }
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir.get())) {
        struct stat st {};
        if (entry->d_name[0] == '.' && ::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            IsStaleTemporary(entry->d_name, st))
            ::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
    }
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Creates the hidden named temporary; its name leaves the target's name out, so that a long
// target name never makes it too long.
int CreateNamedTemporary(const std::string& folder, std::string& path)
{
    RemoveStaleTemporaries(folder);
    path = folder + "/" + TempPrefix + std::to_string(::getpid()) + "-XXXXXX" + TempSuffix;
    const int fd = ::mkostemps(path.data(), static_cast<int>(std::char_traits<char>::length(TempSuffix)), O_CLOEXEC);
    if (fd < 0)
        ThrowErrno(folder);
    // mkstemp makes the file readable by its owner only; a new file gets the usual permissions.
    ::fchmod(fd, NewFileMode());
    return fd;
}

}  // namespace

TNewFile::TNewFile(const std::string& folder, bool unnamedAllowed) : FFolder(folder.empty() ? "." : folder)
{
#ifdef O_TMPFILE
    if (unnamedAllowed) {
        FFd = ::open(FFolder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (FFd >= 0)
            return;
        // Filesystems without unnamed files answer one of these; everything else is a real failure.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOSYS)
            ThrowErrno(FFolder);
    }
#endif
    FFd = CreateNamedTemporary(FFolder, FTempPath);
}

TNewFile::~TNewFile()
{
    if (FFd >= 0)
        ::close(FFd);
    if (!FNamed && !FTempPath.empty())
        ::unlink(FTempPath.c_str());
}

void TNewFile::Write(const void* data, std::size_t size, bool syncToDisk)
{
    if (!WriteAll(FFd, static_cast<const std::uint8_t*>(data), size) || (syncToDisk && ::fsync(FFd) != 0))
        ThrowErrno(FFolder);
}

bool TNewFile::LinkUnnamedAs(const std::string& path)
{
    // Linking an unnamed file by its descriptor needs a capability; through /proc it does not.
    const std::string self = "/proc/self/fd/" + std::to_string(FFd);
    int result = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
    if (result != 0 && errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0)
        result = ::linkat(FFd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
    if (result == 0)
        return true;
    if (errno == EEXIST)
        return false;
    ThrowErrno(path);
}

bool TNewFile::LinkAsNew(const std::string& path)
{
    if (FNamed)
        throw std::logic_error("TNewFile already has a name");
    if (FTempPath.empty()) {
        FNamed = LinkUnnamedAs(path);
        return FNamed;
    }
    int result = ::renameat2(AT_FDCWD, FTempPath.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // No RENAME_NOREPLACE on this filesystem: a hard link claims the name just as atomically.
        result = ::link(FTempPath.c_str(), path.c_str());
        if (result == 0)
            ::unlink(FTempPath.c_str());
    }
    if (result != 0) {
        if (errno == EEXIST)
            return false;
        ThrowErrno(path);
    }
    FNamed = true;
    return true;
}

void TNewFile::ReplaceAs(const std::string& path)
{
    if (FNamed)
        throw std::logic_error("TNewFile already has a name");
    if (::fchmod(FFd, TargetMode(path)) != 0)
        ThrowErrno(path);
    // There is no replacing link: an unnamed file gets a hidden name for the moment of the rename.
    while (FTempPath.empty()) {
        std::string temp = FolderOf(path) + "/" + TempPrefix + std::to_string(::getpid()) + "-XXXXXX" + TempSuffix;
        const int probe =
            ::mkostemps(temp.data(), static_cast<int>(std::char_traits<char>::length(TempSuffix)), O_CLOEXEC);
        if (probe < 0)
            ThrowErrno(path);
        ::close(probe);
        ::unlink(temp.c_str());
        if (LinkUnnamedAs(temp))
            FTempPath = temp;
    }
    if (std::rename(FTempPath.c_str(), path.c_str()) != 0)
        ThrowErrno(path);
    FNamed = true;
}

void WriteFileAtomically(const std::string& path, const void* data, std::size_t size, bool syncToDisk)
{
    TNewFile file(FolderOf(path));
    file.Write(data, size, syncToDisk);
    file.ReplaceAs(path);
}
