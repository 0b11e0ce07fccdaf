// Claiming and replacing files: the atomic claim of a free name, the unnamed file that a killed
// process cannot leave behind, and the named fallback with the removal of its stale leftovers.
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ReadTextFile.h"
#include "SharedPaths.h"
#include "base/FileIo.h"

namespace fs = std::filesystem;

namespace {

class NewFile : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // The locale is part of the folder name, so runs under different LC_ALL settings use
        // separate folders, as do the two parameter values.
        const char* locale = std::getenv("LC_ALL");
        FDir = testpaths::outputDir("base") /
               (std::string("new-file-") + (GetParam() ? "unnamed" : "named") + "-" + (locale ? locale : "default"));
        // Starting from an empty folder makes the entry counts exact.
        fs::remove_all(FDir);
        fs::create_directories(FDir);
    }

    size_t EntryCount() const { return std::distance(fs::directory_iterator(FDir), fs::directory_iterator()); }

    fs::path FDir;
};

TEST_P(NewFile, ClaimsOnlyAFreeNameAndLeavesNothingElse)
{
    // A file that already holds the target name; its content must survive.
    const std::string taken = (FDir / "R.pdf").string();
    std::ofstream(taken) << "alt";
    {
        TNewFile file(FDir.string(), GetParam());
        file.Write("neu", 3);
        EXPECT_EQ(file.IsUnnamed(), GetParam());
        // Before it is linked, an unnamed file leaves the folder at one entry, while the named
        // variant keeps its temporary there as a second.
        EXPECT_EQ(EntryCount(), GetParam() ? 1u : 2u) << "an unnamed file is not in the folder";
        // Linking to a taken name fails instead of overwriting it; a free name succeeds.
        EXPECT_FALSE(file.LinkAsNew(taken));
        EXPECT_TRUE(file.LinkAsNew((FDir / "R (2).pdf").string()));
    }
    EXPECT_EQ(ReadTextFile(taken), "alt");
    EXPECT_EQ(ReadTextFile(FDir / "R (2).pdf"), "neu");
    // Once the object is gone only the old file and the new name remain, with no temporary left
    // behind.
    EXPECT_EQ(EntryCount(), 2u);

    {
        TNewFile unused(FDir.string(), GetParam());
        unused.Write("weg", 3);
    }
    EXPECT_EQ(EntryCount(), 2u) << "a file never named is gone";
}

TEST_P(NewFile, ReplacesKeepingThePermissions)
{
    const fs::path target = FDir / "Vellumo.ini";
    std::ofstream(target) << "alt";
    // Owner read and write only, so the check below shows that the replacement took over the old
    // mode rather than a default one.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    TNewFile file(FDir.string(), GetParam());
    file.Write("neu", 3);
    file.ReplaceAs(target.string());
    EXPECT_EQ(ReadTextFile(target), "neu");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // Replacing leaves just the target, with no temporary.
    EXPECT_EQ(EntryCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Both, NewFile, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Unnamed" : "Named"; });

TEST(NewFileLeftovers, StaleTemporariesOfOursAreRemovedOthersKept)
{
    const fs::path dir = testpaths::outputDir("base") / "leftovers";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto make = [&](const std::string& name, bool old) {
        std::ofstream(dir / name) << "x";
        if (old) {
            // Zero access and modification times date the file to the epoch, which makes it stale.
            const utimbuf times{0, 0};
            ::utime((dir / name).c_str(), &times);
        }
    };
    make(".vellumo-999999999-AbC123.tmp", true);                            // its process is gone long ago
    make(".vellumo-" + std::to_string(::getpid()) + "-Xy9876.tmp", false);  // ours, in use
    make(".vellumo-999999999-New123.tmp", false);                           // maybe another machine's, still fresh
    make(".andere-999999999-AbC123.tmp", true);                             // not ours
    make("R.pdf", true);
    // Constructing a named TNewFile in the folder is what removes the stale leftovers checked
    // below.
    TNewFile file(dir.string(), false);
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(dir))
        left.insert(e.path().filename().string());
    // Only the old temporary with the program's prefix and a foreign process id goes. The current
    // process's temporary, a fresh one, one with another prefix and the ordinary file all stay.
    EXPECT_EQ(left.count(".vellumo-999999999-AbC123.tmp"), 0u);
    EXPECT_EQ(left.count(".vellumo-" + std::to_string(::getpid()) + "-Xy9876.tmp"), 1u);
    EXPECT_EQ(left.count(".vellumo-999999999-New123.tmp"), 1u);
    EXPECT_EQ(left.count(".andere-999999999-AbC123.tmp"), 1u);
    EXPECT_EQ(left.count("R.pdf"), 1u);
}

}  // namespace
