/*
 * Runs ConvertFile over a batch with one shared session, either inline or on worker threads that
 * take indices from a shared counter and park results in per-index slots. The calling thread
 * drains the slots in index order and calls onResult outside the lock, so workers keep converting
 * while earlier results are reported.
 */
#include "convert/ParallelConvert.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

void ConvertInParallel(const std::vector<std::string>& files, const TConvertOptions& options, unsigned jobs,
                       const std::function<void(size_t index, const TConvertResult&)>& onResult,
                       const std::atomic<bool>* cancel)
{
    const auto cancelled = [cancel] { return cancel && cancel->load(); };
    // Never more workers than files; with no files this is 0 and the inline loop below does
    // nothing.
    const size_t workers = std::min<size_t>(std::max(1u, jobs), files.size());
    TConvertSession session;
    if (workers <= 1) {
        for (size_t i = 0; i < files.size() && !cancelled(); ++i)
            onResult(i, ConvertFile(files[i], options, session, i));
        return;
    }

    std::vector<std::optional<TConvertResult>> results(files.size());
    // The counter, the slots and runningWorkers are all guarded by mutex, and every change is
    // followed by notify_all on ready.
    size_t next = 0;  // the next file to start; files before it are started
    size_t runningWorkers = workers;
    std::mutex mutex;
    std::condition_variable ready;
    // Declared after everything the workers use, so it is destroyed first and each jthread joins
    // before the mutex, the slots and the session go away.
    std::vector<std::jthread> threads;
    for (size_t w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            for (;;) {
                size_t i;
                {
                    // Taking a file and checking the cancel flag under one lock keeps the started
                    // files a gap-free prefix of the list, which the reporting loop relies on.
                    std::lock_guard lock(mutex);
                    if (next >= files.size() || cancelled())
                        break;
                    i = next++;
                }
                TConvertResult r = ConvertFile(files[i], options, session, i);
                {
                    std::lock_guard lock(mutex);
                    results[i] = std::move(r);
                }
                ready.notify_all();
            }
            {
                std::lock_guard lock(mutex);
                --runningWorkers;
            }
            ready.notify_all();
        });

    for (size_t i = 0; i < files.size(); ++i) {
        TConvertResult r;
        {
            std::unique_lock lock(mutex);
            // Wakes once slot i is filled, or once no worker runs and file i was never started;
            // after a cancel this ends the report at the started prefix.
            ready.wait(lock, [&] { return results[i].has_value() || (runningWorkers == 0 && i >= next); });
            if (!results[i])
                break;
            r = std::move(*results[i]);
            results[i].reset();
        }
        onResult(i, r);
    }
}
