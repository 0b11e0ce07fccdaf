// The in-memory copies of font files: one read per file, a fresh read once the file changes.
#include "pdf/FontFileCache.h"

#include "base/UserError.h"

#include "SharedPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Truncates first, so a shorter text fully replaces a longer one.
void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Read hands back a shared handle. Getting the same handle again shows the bytes were not read a
// second time.
TEST(FontFileCache, ReadsAFileOnceAndAgainWhenItChanges)
{
    TFontFileCache cache;
    const fs::path folder = testpaths::outputDir("font-file-cache");
    const fs::path path = folder / "Face.ttf";
    WriteText(path, "first version");
    const auto first = cache.Read(path.string());
    EXPECT_EQ(std::string(first->begin(), first->end()), "first version");
    EXPECT_EQ(cache.Read(path.string()), first) << "an unchanged file is not read again";

    const fs::path replacement = folder / "Face.new";
    WriteText(replacement, "second, longer version");
    // The rename puts a file with new content and a new length at the same path, so the cache must
    // notice the change.
    fs::rename(replacement, path);
    const auto second = cache.Read(path.string());
    EXPECT_EQ(std::string(second->begin(), second->end()), "second, longer version");
    // The old handle still holds the first bytes after the cache has moved on.
    EXPECT_EQ(std::string(first->begin(), first->end()), "first version") << "earlier readers keep their bytes";

    TFontFileCache fresh;
    EXPECT_NE(fresh.Read(path.string()), second) << "a cache of its own shares nothing with another";

    // Once the file is gone, Read throws EUserError with a German message that names the path.
    fs::remove(path);
    try {
        cache.Read(path.string());
        FAIL() << "a missing file must not be served from memory";
    } catch (const EUserError& e) {
        EXPECT_EQ(std::string(e.what()), "Datei kann nicht gelesen werden: " + path.string());
    }
}

}  // namespace
