/*
 * Resolves the folders the tests read from and write to, each taken first from an environment
 * variable, then from a compiled-in default, and then from a runtime fallback when both are empty.
 */
#include "SharedPaths.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

fs::path fromEnvironment(const char* name, const char* builtIn)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty gives an empty path, which the callers treat like an empty
    // default.
    return value ? fs::path(value) : fs::path(builtIn);
}

}  // namespace

namespace testpaths {

fs::path sourceDir()
{
    fs::path dir = fromEnvironment("VELLUMO_SOURCE_DIR", VELLUMO_DEFAULT_SOURCE_DIR);
    return dir.empty() ? fs::current_path() : dir;
}

fs::path outputDir(const std::string& subfolder)
{
    fs::path base = fromEnvironment("VELLUMO_BINARY_DIR", VELLUMO_DEFAULT_BINARY_DIR);
    if (base.empty())
        base = fs::temp_directory_path();
    fs::path dir = base / "test-output" / subfolder;
    fs::create_directories(dir);
    return dir;
}

fs::path sharedDir()
{
    fs::path dir = fromEnvironment("VELLUMO_SHARED_DIR", VELLUMO_DEFAULT_SHARED_DIR);
    if (dir.empty())
        dir = sourceDir() / ".." / "shared";
    std::error_code ec;
    // Both subfolders must exist; if either is missing, or a filesystem error is recorded in ec,
    // the empty path that skips the shared tests is returned.
    if (!fs::is_directory(dir / "corpus", ec) || !fs::is_directory(dir / "tools", ec))
        return {};
    return fs::weakly_canonical(dir, ec);
}

}  // namespace testpaths
