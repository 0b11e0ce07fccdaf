// The disk cache of deflated font programs: what it hands back must be exactly what compressing
// afresh gives, and a damaged or foreign entry must never be used.
#include "pdf/Deflate.h"
#include "pdf/DeflateDiskCache.h"

#include "SharedPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Bytes that compress to something, different for each seed so tests do not share entries.
TBytes SampleProgram(std::uint8_t seed)
{
    // Each byte is ((i * seed) % 251) ^ (i >> 9), cut to eight bits. For example, with i = 1000
    // and seed 7 this gives 7000 % 251 = 223, and 223 ^ 1 = 222. The i >> 9 term shifts the
    // pattern every 512 bytes, so the data neither repeats exactly nor looks like noise.
    TBytes data;
    for (int i = 0; i < 200000; ++i)
        data.push_back(static_cast<std::uint8_t>((i * seed) % 251 ^ (i >> 9)));
    return data;
}

TBytes ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as raw bytes. A file that cannot be opened gives an empty result rather
    // than an error.
    return TBytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const TBytes& data)
{
    // The temporary stream truncates the file and writes exactly the given bytes. It is closed at
    // the end of this statement, so the file is complete before the next line reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

class DeflateDiskCache : public ::testing::Test {
protected:
    // The folder is removed first so that entries left by an earlier run cannot be found.
    // XDG_CACHE_HOME points the cache at FRoot, which puts entries in FRoot/Vellumo.
    // VELLUMO_NO_DISK_CACHE is cleared so that the environment, or a case that set it, does not
    // switch the cache off.
    void SetUp() override
    {
        // ctest runs the cases of this suite as parallel processes: each gets its own folder.
        FRoot = testpaths::outputDir(std::string("deflate-disk-cache-") +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(FRoot);
        ::setenv("XDG_CACHE_HOME", FRoot.c_str(), 1);
        ::unsetenv("VELLUMO_NO_DISK_CACHE");
    }
    // Only the variable is reset; the folder stays behind for inspection and is removed by the
    // next SetUp.
    void TearDown() override { ::unsetenv("XDG_CACHE_HOME"); }

    // The single entry the cache holds.
    fs::path OnlyEntry() const
    {
        // Fails the test unless exactly one file is present. It returns an empty path when there
        // is none, so the caller never reads from an empty vector.
        std::vector<fs::path> entries;
        for (const auto& e : fs::directory_iterator(FRoot / "Vellumo"))
            entries.push_back(e.path());
        EXPECT_EQ(entries.size(), 1u);
        return entries.empty() ? fs::path() : entries.front();
    }

    fs::path FRoot;
};

// The entry is made by DeflateRecurring itself, not by an explicit store. It must be named with
// the "-9.deflate" suffix and load back equal to a fresh compression.
TEST_F(DeflateDiskCache, HandsBackExactlyWhatCompressingAfreshGives)
{
    const TBytes program = SampleProgram(7);
    const TBytes fresh = DeflateBytes(program);
    EXPECT_EQ(*DeflateRecurring(program), fresh);
    EXPECT_EQ(DeflateCacheFolder(), (FRoot / "Vellumo").string());
    const fs::path entry = OnlyEntry();
    EXPECT_NE(entry.filename().string().find("-9.deflate"), std::string::npos);
    const std::optional<TBytes> loaded = LoadCachedDeflate(program);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, fresh);

    TBytes other = program;
    // Changing one bit of the input must miss, so entries are keyed by the whole content.
    other.back() ^= 1;
    EXPECT_FALSE(LoadCachedDeflate(other));
}

TEST_F(DeflateDiskCache, NeverUsesADamagedEntry)
{
    const TBytes program = SampleProgram(11);
    const TBytes fresh = DeflateBytes(program);
    StoreCachedDeflate(program, fresh);
    const fs::path entry = OnlyEntry();
    const TBytes good = ReadAll(entry);
    // The entry holds a header in front of the compressed bytes. Its length is whatever the file
    // holds beyond the compressed form.
    ASSERT_GT(good.size(), fresh.size());
    const std::size_t header = good.size() - fresh.size();

    struct TDamage {
        const char* Name;
        TBytes Bytes;
    };
    // Each copy damages the good entry in a single way. The offsets follow the case names and the
    // comment on the header byte.
    TBytes flippedBody = good, flippedHeader = good, longer = good, zlibVersion = good;
    flippedBody[header + fresh.size() / 2] ^= 0x40;
    flippedHeader[header - 70] ^= 0x01;  // the stored length of the compressed form
    longer.push_back(0);
    zlibVersion[30] = '0';
    const TDamage damages[] = {
        {"empty file", {}},
        {"cut short", TBytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 1))},
        {"header only", TBytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(header))},
        {"flipped compressed byte", flippedBody},
        {"flipped header byte", flippedHeader},
        {"trailing byte", longer},
        {"other zlib version", zlibVersion},
    };
    // Every damage is written over the same entry, and each one must make the load fail.
    for (const TDamage& d : damages) {
        WriteAll(entry, d.Bytes);
        EXPECT_FALSE(LoadCachedDeflate(program)) << d.Name;
    }

    // A damaged entry is compressed afresh and replaced.
    const TBytes next = SampleProgram(13);
    StoreCachedDeflate(next, DeflateBytes(next));
    for (const auto& e : fs::directory_iterator(FRoot / "Vellumo"))
        if (e.path() != entry)
            WriteAll(e.path(), TBytes(100, 0));
    EXPECT_EQ(*DeflateRecurring(next), DeflateBytes(next));
    ASSERT_TRUE(LoadCachedDeflate(next));
    EXPECT_EQ(*LoadCachedDeflate(next), DeflateBytes(next));
}

TEST_F(DeflateDiskCache, IsSwitchedOffByTheEnvironmentAndFallsBackToTheHomeFolder)
{
    ::setenv("VELLUMO_NO_DISK_CACHE", "1", 1);
    // An empty folder name is how the switched-off state shows itself. Compressing still works,
    // but no folder is created.
    EXPECT_EQ(DeflateCacheFolder(), "");
    const TBytes program = SampleProgram(17);
    EXPECT_EQ(*DeflateRecurring(program), DeflateBytes(program));
    EXPECT_FALSE(fs::exists(FRoot / "Vellumo"));
    ::unsetenv("VELLUMO_NO_DISK_CACHE");

    // HOME is saved here and restored at the end, because later cases in the same process read it.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", "/home/someone", 1);
    ::unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(DeflateCacheFolder(), "/home/someone/.cache/Vellumo");
    ::setenv("XDG_CACHE_HOME", "relative/cache", 1);  // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(DeflateCacheFolder(), "/home/someone/.cache/Vellumo");
    ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
