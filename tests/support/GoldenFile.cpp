/*
 * Compares a test's output with a stored expected file, or rewrites that file when regeneration is
 * asked for.
 */
#include "GoldenFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ReadTextFile.h"
#include "SharedPaths.h"

namespace {

void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

void ExpectMatchesGolden(const std::string& actual, const std::string& area, const std::string& name)
{
    const std::filesystem::path golden = testpaths::sourceDir() / "tests" / "fixtures" / area / name;
    const char* regenerate = std::getenv("VELLUMO_REGENERATE_GOLDEN");
    // Only the exact value "1" regenerates. GTEST_SKIP returns from this function, so the
    // comparison below does not run.
    if (regenerate && std::string(regenerate) == "1") {
        WriteText(golden, actual);
        GTEST_SKIP() << "regenerated " << golden << "; read it before committing";
    }
    // A missing golden file reads as empty, so any non-empty output fails. ADD_FAILURE lets the
    // test carry on.
    if (actual != ReadTextFile(golden)) {
        const std::filesystem::path written = testpaths::outputDir(area) / name;
        WriteText(written, actual);
        ADD_FAILURE() << "differs from " << golden << "; actual text written to " << written;
    }
}
