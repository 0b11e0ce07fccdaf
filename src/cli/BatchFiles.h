// Turns the paths of one batch into the list of files to convert, as the desktop program does:
// a folder stands for the "*.xml" files directly inside it, a file is taken whatever its name.
#pragma once

#include <string>
#include <vector>

struct TBatchFiles {
    std::vector<std::string> Files;    // in input order, duplicates kept
    std::vector<std::string> Missing;  // paths that name neither a file nor a folder
};

// Files of a folder match ".xml" in any letter case and come in name order, so every run
// of the same folder converts in the same order.
TBatchFiles ExpandInputPaths(const std::vector<std::string>& paths);

// The status text the window shows after a batch.
std::string BatchSummary(int successes, int failures, const std::string& lastTarget);
