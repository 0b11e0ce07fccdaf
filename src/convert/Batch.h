// The parts of a batch conversion that both the window and the command line need: which files a
// list of dropped or named paths stands for, the options taken from the settings, and the texts of
// the status line.
#pragma once

#include <string>
#include <vector>

#include "config/Config.h"
#include "convert/Converter.h"

struct TBatchFiles {
    std::vector<std::string> Files;    // in input order, duplicates kept
    std::vector<std::string> Missing;  // paths that name neither a file nor a folder
};

// A folder stands for the files directly inside it whose name ends in ".xml" in any letter case
// (no subfolders); a file is taken whatever its name. The files of one folder come in natural
// name order: letter case does not count and digit runs compare by value ("R2" before "r10"), so
// every run of the same folder converts in the order a person reads the names.
TBatchFiles ExpandInputPaths(const std::vector<std::string>& paths);

// True when name a comes before name b in the order of ExpandInputPaths.
bool NaturalNameLess(const std::string& a, const std::string& b);

// The conversion options of one batch; a fixed folder counts only when that output mode is chosen.
TConvertOptions ConvertOptionsFrom(const TConfig& config);

// "Wandle um (2 von 5): name.xml …" for the file at 1-based position index.
std::string ProgressText(size_t index, size_t count, const std::string& filePath);

struct TStatusText {
    std::string Text;
    bool IsError = false;
};

// The status line after a batch; lastTarget is the PDF of the last converted file.
TStatusText SummaryText(int successes, int failures, const std::string& lastTarget);

// The status line after a batch that was cancelled once `done` of `count` files had come back.
TStatusText CancelledText(int done, int count, int successes, int failures);
