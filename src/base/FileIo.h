// Reading a whole file in one go and replacing a file in one piece; callers turn the error
// into their own German message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Bytes.h"

// The largest file read as a whole: far above any real invoice with its attachments, and a
// bound on what a hostile or mistaken input can make the program allocate.
inline constexpr std::uint64_t MaxReadFileSize = 256ull << 20;
inline constexpr const char* MaxReadFileSizeText = "256 MB";

// Reads the whole regular file into data. On failure returns false with an errno value in error,
// data then empty: EISDIR for a folder, ENODEV for anything else that is not a regular file
// (a device, a FIFO, a socket; such a file is never read, nor does opening it wait), EFBIG for
// a file larger than maxSize, also one that grows past it while it is read.
bool ReadFileBytes(const std::string& path, TBytes& data, int& error, std::uint64_t maxSize = MaxReadFileSize);

// A file written in a folder before it has a name: an O_TMPFILE file that vanishes if the process
// dies, or, where the filesystem lacks those, a hidden ".vellumo-<pid>-XXXXXX.tmp" beside the
// target. Such leftovers of processes that are gone are removed the first time a folder is used.
// Every failure throws std::system_error with the errno value.
class TNewFile {
public:
    // unnamedAllowed = false forces the named fallback (for tests of it).
    explicit TNewFile(const std::string& folder, bool unnamedAllowed = true);
    ~TNewFile();
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;

    void Write(const void* data, std::size_t size, bool syncToDisk = false);

    // Gives the complete file the name path only if nothing exists there yet, atomically: another
    // process claiming the same name at the same moment gets false (EEXIST), never both.
    bool LinkAsNew(const std::string& path);

    // Gives the complete file the name path, replacing what is there in one step; an existing
    // target keeps its permissions.
    void ReplaceAs(const std::string& path);

    bool IsUnnamed() const { return FTempPath.empty(); }

private:
    bool LinkUnnamedAs(const std::string& path);

    std::string FFolder;
    std::string FTempPath;  // the named fallback; empty for an O_TMPFILE file or once it is named
    int FFd = -1;
    bool FNamed = false;
};

// Writes a new file and renames it over the target once complete, so the target always holds
// either the old or the whole new content. An existing target keeps its permissions. syncToDisk
// also flushes the data to the disk before the rename. Throws std::system_error naming the path;
// nothing is left behind, not even when the process is killed meanwhile.
void WriteFileAtomically(const std::string& path, const void* data, std::size_t size, bool syncToDisk = false);
