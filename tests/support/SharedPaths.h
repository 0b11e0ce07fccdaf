// Where tests find our own fixtures and the third-party corpus and conformance tools.
#pragma once

#include <filesystem>
#include <string>

namespace testpaths {

// The project's source folder (tests/fixtures lives below it).
std::filesystem::path sourceDir();

// A scratch folder below the build folder for files a test writes; created on demand.
std::filesystem::path outputDir(const std::string& subfolder);

// The folder beside the project with corpus/ and tools/, or empty when it is absent.
std::filesystem::path sharedDir();

}  // namespace testpaths

// Skips the current test with a clear message when the shared corpus and tools are absent.
#define REQUIRE_SHARED_DIR()                                                               \
    do {                                                                                   \
        if (testpaths::sharedDir().empty())                                                \
            GTEST_SKIP() << "../shared (corpus and conformance tools) not found; skipped"; \
    } while (0)
