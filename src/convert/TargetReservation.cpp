/*
 * A TNamingTurn stands for one file's place in line, and a TReservedTarget waits for that place,
 * picks a free name, holds it in the registry's set and releases it when destroyed. FNext only
 * advances past indices whose turn is finished.
 */
#include "convert/TargetReservation.h"

#include <filesystem>

#include "base/FileIo.h"
#include "convert/OutputNaming.h"

namespace fs = std::filesystem;

void TTargetRegistry::Finish(size_t index)
{
    // Example: with FNext 2 and 4 already finished, Finish(2) moves FNext to 3 and stops; a later
    // Finish(3) runs on through 4 to 5.
    FFinished.insert(index);
    while (FFinished.count(FNext))
        FFinished.erase(FNext++);
}

TReservedTarget::TReservedTarget(const TNamingTurn& turn, const std::string& dir, const std::string& baseName,
                                 bool overwrite)
    : FRegistry(turn.FRegistry), FBaseName(baseName), FOverwrite(overwrite)
{
    std::unique_lock lock(FRegistry.FMutex);
    FRegistry.FReleased.wait(lock, [&] { return FRegistry.FNext == turn.FIndex; });
    // One spelling per folder, so "out" and "./out" cannot hold the same file twice.
    std::error_code ec;
    FFolder = fs::absolute(dir, ec).lexically_normal().string();
    const auto held = [this](const std::string& path) { return FRegistry.FHeld.count(path) > 0; };
    FPath = UniqueFileName(FFolder, baseName, overwrite, held);
    // Only with overwrite can the chosen path already be held, since UniqueFileName skips held
    // names otherwise; the wait makes two writers of one path take turns.
    FRegistry.FReleased.wait(lock, [&] { return !held(FPath); });
    FRegistry.FHeld.insert(FPath);
    FRegistry.Finish(turn.FIndex);
    lock.unlock();
    FRegistry.FReleased.notify_all();
}

void TReservedTarget::Write(const TBytes& data)
{
    TNewFile file(FFolder);
    file.Write(data.data(), data.size());
    if (FOverwrite) {
        file.ReplaceAs(FPath);
        return;
    }
    std::lock_guard lock(FRegistry.FMutex);
    // The lock stays held while retrying, so no other conversion of this batch changes the held
    // set between picking a name and linking it.
    while (!file.LinkAsNew(FPath)) {
        // Another process took the name since it was chosen: the next free one, skipping the
        // names other conversions of this batch hold.
        FRegistry.FHeld.erase(FPath);
        FPath = UniqueFileName(FFolder, FBaseName, false,
                               [this](const std::string& path) { return FRegistry.FHeld.count(path) > 0; });
        FRegistry.FHeld.insert(FPath);
    }
}

TReservedTarget::~TReservedTarget()
{
    {
        std::lock_guard lock(FRegistry.FMutex);
        FRegistry.FHeld.erase(FPath);
    }
    FRegistry.FReleased.notify_all();
}

TNamingTurn::TNamingTurn(TTargetRegistry& registry, size_t index) : FRegistry(registry), FIndex(index) {}

TNamingTurn::~TNamingTurn()
{
    {
        std::lock_guard lock(FRegistry.FMutex);
        // Finishes a turn that no TReservedTarget used, so later files are not kept waiting for
        // it.
        if (FIndex >= FRegistry.FNext && !FRegistry.FFinished.count(FIndex))
            FRegistry.Finish(FIndex);
    }
    FRegistry.FReleased.notify_all();
}
