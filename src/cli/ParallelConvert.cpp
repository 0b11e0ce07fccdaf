/*
 * Converts files on a pool of threads but hands each result to onResult in input order, on the
 * calling thread. Workers take indexes from an atomic counter and store each result in its slot
 * under a mutex. The calling thread then waits on a condition variable for slot 0, 1, 2 and so on.
 */
#include "cli/ParallelConvert.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "convert/OutputNaming.h"

void ConvertInParallel(const std::vector<std::string>& files, const TConvertOptions& options, unsigned jobs,
                       const std::function<void(size_t index, const TConvertResult&)>& onResult)
{
    // A job count of 0 counts as 1, and there are never more workers than files: jobs 8 with 3
    // files gives 3 workers. With no files, the serial loop does nothing.
    const size_t workers = std::min<size_t>(std::max(1u, jobs), files.size());
    if (workers <= 1) {
        for (size_t i = 0; i < files.size(); ++i) onResult(i, ConvertFile(files[i], options));
        return;
    }

    TNamingOrder naming;
    std::vector<std::optional<TConvertResult>> results(files.size());
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable ready;
    std::vector<std::jthread> threads;
    for (size_t w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            // The atomic post-increment hands each index to exactly one worker.
            for (size_t i; (i = next++) < files.size();) {
                TConvertResult r;
                {
                    // ConvertFile runs for the whole lifetime of the TNamingTurn built for its
                    // index.
                    TNamingTurn turn(naming, i);
                    r = ConvertFile(files[i], options);
                }
                {
                    std::lock_guard lock(mutex);
                    results[i] = std::move(r);
                }
                // Only the calling thread waits, so waking one waiter is enough. Notifying after
                // the lock is released avoids waking it into a held mutex.
                ready.notify_one();
            }
        });

    for (size_t i = 0; i < files.size(); ++i) {
        TConvertResult r;
        {
            std::unique_lock lock(mutex);
            // The predicate makes the wait ignore spurious wakeups and notifications meant for
            // other indexes.
            ready.wait(lock, [&] { return results[i].has_value(); });
            r = std::move(*results[i]);
            results[i].reset();
        }
        // onResult runs outside the lock, so a slow callback does not block workers from storing
        // results. The jthreads join when the function returns.
        onResult(i, r);
    }
}
