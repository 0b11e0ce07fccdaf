// Runs an outside tool (a conformance checker, pdftotext, qpdf) without a shell and
// captures what it prints, so tests can let real tools judge our output.
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
    int exitCode = -1;   // -1 when the program could not be started or did not exit normally
    std::string output;  // standard output and standard error, interleaved
};

ProcessResult runProcess(const std::vector<std::string>& argv);

// True when a program of that name can be found on PATH (or is an existing path).
bool programAvailable(const std::string& name);
