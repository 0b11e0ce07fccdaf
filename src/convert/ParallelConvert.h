// Converts the files of a batch on several threads and hands the results back in input order;
// the command line and the desktop window share it.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "convert/Converter.h"

// Calls onResult on the calling thread for file 0, 1, 2, ... as soon as each result and all
// before it are ready, so output appears in input order while later files are still running.
// The files choose their PDF names in input order too, so the names do not depend on jobs.
// Once `cancel` is set no further file is started; the files already started are finished and
// reported, so a cancelled batch reports a prefix of the list and leaves no PDF half-written.
void ConvertInParallel(const std::vector<std::string>& files, const TConvertOptions& options, unsigned jobs,
                       const std::function<void(size_t index, const TConvertResult&)>& onResult,
                       const std::atomic<bool>* cancel = nullptr);
