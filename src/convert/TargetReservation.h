// Holds the PDF paths of conversions running at the same time, so that parallel jobs never
// write the same file at once and choose their numbered names in input order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <set>
#include <string>

#include "base/Bytes.h"

// The names the conversions of one batch hold right now, and the order in which they take them:
// file i takes its name only after files 0 to i-1 have taken theirs or finished without one, so
// the names (and which file gets " (2)") are the same as when the files are converted one by one.
class TTargetRegistry {
public:
    TTargetRegistry() = default;
    TTargetRegistry(const TTargetRegistry&) = delete;
    TTargetRegistry& operator=(const TTargetRegistry&) = delete;

private:
    friend class TNamingTurn;
    friend class TReservedTarget;
    // Marks a file as past its turn; called with FMutex held.
    void Finish(size_t index);
    std::mutex FMutex;
    std::condition_variable FReleased;
    std::set<std::string> FHeld;
    size_t FNext = 0;            // the file whose turn it is
    std::set<size_t> FFinished;  // files past their turn, beyond FNext
};

// File `index` of a batch (indices count from 0 in the order the files are started) for the
// lifetime of the object; a TReservedTarget made with it waits for the turn of that file.
class TNamingTurn {
public:
    TNamingTurn(TTargetRegistry& registry, size_t index);
    ~TNamingTurn();
    TNamingTurn(const TNamingTurn&) = delete;
    TNamingTurn& operator=(const TNamingTurn&) = delete;

private:
    friend class TReservedTarget;
    TTargetRegistry& FRegistry;
    size_t FIndex;
};

// A target path held for one conversion while its PDF is being written. Conversions of the same
// registry never receive the same numbered name, and with overwrite two writes to the same path
// take turns instead of interleaving. The hold ends with the object.
class TReservedTarget {
public:
    TReservedTarget(const TNamingTurn& turn, const std::string& dir, const std::string& baseName, bool overwrite);
    ~TReservedTarget();
    TReservedTarget(const TReservedTarget&) = delete;
    TReservedTarget& operator=(const TReservedTarget&) = delete;

    // The full path, with the folder made absolute; after Write the name the file really got.
    const std::string& Path() const { return FPath; }

    // Writes the file under the held name. Unless overwrite, the name is claimed atomically, so
    // that another process writing into the same folder can never replace the file or be replaced:
    // when it took the name first, the next free numbered name is used. Nothing is left behind on
    // failure, nor when the process is killed. Throws std::system_error.
    void Write(const TBytes& data);

private:
    TTargetRegistry& FRegistry;
    std::string FFolder;
    std::string FBaseName;
    bool FOverwrite;
    std::string FPath;
};
