/*
 * Expands folder paths into their XML files and sorts every other path into existing files or
 * missing ones. It also builds the one-line status text shown after a batch. Status errors are
 * reported through error codes instead of exceptions, so a path that cannot be inspected ends up
 * in Missing.
 */
#include "cli/BatchFiles.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool HasXmlExtension(const fs::path& p)
{
    std::string ext = p.extension().string();
    // ASCII-only lowercasing, independent of locale, so ".XML" and ".Xml" both match.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return ext == ".xml";
}

}  // namespace

TBatchFiles ExpandInputPaths(const std::vector<std::string>& paths)
{
    TBatchFiles batch;
    for (const std::string& path : paths) {
        std::error_code ec;
        // When the status cannot be read, is_directory and exists both report false, and the path
        // counts as missing.
        if (fs::is_directory(path, ec)) {
            std::vector<std::string> inFolder;
            for (const fs::directory_entry& e : fs::directory_iterator(path, ec))
                if (HasXmlExtension(e.path()) && e.is_regular_file(ec)) inFolder.push_back(e.path().string());
            // The sort compares full path strings byte by byte. It applies within each folder
            // only, so the order of the input paths is kept.
            std::sort(inFolder.begin(), inFolder.end());
            batch.Files.insert(batch.Files.end(), inFolder.begin(), inFolder.end());
        } else if (fs::exists(path, ec)) {
            batch.Files.push_back(path);
        } else {
            batch.Missing.push_back(path);
        }
    }
    return batch;
}

std::string BatchSummary(int successes, int failures, const std::string& lastTarget)
{
    // Failures take precedence over everything else; a single success names its PDF instead of
    // giving a count.
    if (failures > 0)
        return std::to_string(successes) + " erstellt, " + std::to_string(failures) +
               " nicht umgewandelt \u2013 Meldung siehe Liste.";
    if (successes == 1) return "ZUGFeRD-PDF erstellt: " + lastTarget;
    return std::to_string(successes) + " ZUGFeRD-PDF-Dateien erstellt.";
}
