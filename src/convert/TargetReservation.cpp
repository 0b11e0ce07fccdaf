#include "convert/TargetReservation.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "base/FileIo.h"
#include "convert/OutputNaming.h"

namespace fs = std::filesystem;

namespace {

std::mutex ReservedMutex;
std::condition_variable ReservedReleased;
std::set<std::string> ReservedPaths;

struct TCurrentTurn {
    TNamingOrder* Order = nullptr;
    size_t Index = 0;
};
thread_local TCurrentTurn CurrentTurn;

}  // namespace

void TNamingOrder::Finish(size_t index)
{
    FFinished.insert(index);
    while (FFinished.count(FNext)) FFinished.erase(FNext++);
}

TReservedTarget::TReservedTarget(const std::string& dir, const std::string& baseName, bool overwrite)
    : FBaseName(baseName), FOverwrite(overwrite)
{
    std::unique_lock lock(ReservedMutex);
    const TCurrentTurn turn = CurrentTurn;
    if (turn.Order) ReservedReleased.wait(lock, [&] { return turn.Order->FNext == turn.Index; });
    // One spelling per folder, so "out" and "./out" cannot hold the same file twice.
    std::error_code ec;
    FFolder = fs::absolute(dir, ec).lexically_normal().string();
    FPath = UniqueFileName(FFolder, baseName, overwrite,
                           [](const std::string& path) { return ReservedPaths.count(path) > 0; });
    ReservedReleased.wait(lock, [&] { return ReservedPaths.count(FPath) == 0; });
    ReservedPaths.insert(FPath);
    if (turn.Order) {
        turn.Order->Finish(turn.Index);
        lock.unlock();
        ReservedReleased.notify_all();
    }
}

void TReservedTarget::Write(const TBytes& data)
{
    TNewFile file(FFolder);
    file.Write(data.data(), data.size());
    if (FOverwrite) {
        file.ReplaceAs(FPath);
        return;
    }
    std::lock_guard lock(ReservedMutex);
    while (!file.LinkAsNew(FPath)) {
        // Another process took the name since it was chosen: the next free one, skipping the
        // names other conversions of this process hold.
        ReservedPaths.erase(FPath);
        FPath = UniqueFileName(FFolder, FBaseName, false,
                               [](const std::string& path) { return ReservedPaths.count(path) > 0; });
        ReservedPaths.insert(FPath);
    }
}

TReservedTarget::~TReservedTarget()
{
    {
        std::lock_guard lock(ReservedMutex);
        ReservedPaths.erase(FPath);
    }
    ReservedReleased.notify_all();
}

TNamingTurn::TNamingTurn(TNamingOrder& order, size_t index) : FOrder(order), FIndex(index)
{
    CurrentTurn = {&order, index};
}

TNamingTurn::~TNamingTurn()
{
    CurrentTurn = {};
    {
        std::lock_guard lock(ReservedMutex);
        if (FIndex >= FOrder.FNext && !FOrder.FFinished.count(FIndex)) FOrder.Finish(FIndex);
    }
    ReservedReleased.notify_all();
}
