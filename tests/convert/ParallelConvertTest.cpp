/*
 * Tests ConvertInParallel on copies of one invoice whose PDFs all ask for the same name, so the
 * numbering records the order in which names were handed out. A one-by-one run gives the reference
 * names. Runs with one and three jobs then set the cancel flag from the result callback. Each of
 * those runs must report a gapless prefix of the inputs in order, with complete PDFs, no other
 * files and the reference names. A flag set before the start must produce neither callbacks nor
 * files.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "convert/ParallelConvert.h"

namespace fs = std::filesystem;

namespace {

// Copies of one invoice under several names, so that all of them ask for the same PDF name and
// the numbering " (2)", " (3)" ... shows the order in which names were handed out.
std::vector<std::string> SameInvoiceTimes(const fs::path& dir, int count)
{
    const fs::path fixture = testpaths::sourceDir() / "tests" / "fixtures" / "convert" / "invoice-cii.xml";
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        const fs::path copy = dir / ("in-" + std::to_string(i) + ".xml");
        fs::copy_file(fixture, copy, fs::copy_options::overwrite_existing);
        files.push_back(copy.string());
    }
    return files;
}

TConvertOptions OptionsInto(const fs::path& out)
{
    TConvertOptions options;
    // Every copy has the same invoice number, so all targets collide and get numbered.
    options.Pattern = "{Nummer}";
    options.OutputDir = out.string();
    return options;
}

std::vector<std::string> PdfNames(const std::vector<TConvertResult>& results)
{
    std::vector<std::string> names;
    for (const TConvertResult& r : results)
        names.push_back(fs::path(r.Target).filename().string());
    return names;
}

std::set<std::string> PdfsIn(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

bool EndsAsPdf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Requires the header at the start and %%EOF within the last 16 bytes. For 1000 bytes the
    // search starts at 984, and a file of 16 bytes or fewer is searched whole.
    return bytes.rfind("%PDF-", 0) == 0 &&
           bytes.find("%%EOF", bytes.size() > 16 ? bytes.size() - 16 : 0) != std::string::npos;
}

}  // namespace

// Cancelling after the first result: every file that was started is reported, in order and
// without a gap, its PDF is whole, nothing else is written, and the names are those that a
// one-by-one run gives the same files.
TEST(ParallelConvert, CancelReportsEveryStartedFileAndWritesNothingElse)
{
    const fs::path dir = ScratchFolder("parallel");
    const std::vector<std::string> files = SameInvoiceTimes(dir, 40);

    std::vector<TConvertResult> sequential;
    fs::create_directories(dir / "one-by-one");
    // One job and no cancel flag: the names handed out here are the reference for the cancelled
    // runs.
    ConvertInParallel(files, OptionsInto(dir / "one-by-one"), 1,
                      [&](size_t, const TConvertResult& r) { sequential.push_back(r); });
    ASSERT_EQ(sequential.size(), files.size());

    for (const unsigned jobs : {1u, 3u}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        const fs::path out = dir / ("cancelled-" + std::to_string(jobs));
        fs::create_directories(out);
        std::atomic<bool> cancel{false};
        std::vector<size_t> indices;
        std::vector<TConvertResult> reported;
        ConvertInParallel(
            files, OptionsInto(out), jobs,
            [&](size_t index, const TConvertResult& r) {
                indices.push_back(index);
                reported.push_back(r);
                // Cancels after the first result. With three jobs, files already running may still
                // be reported.
                cancel = true;
            },
            &cancel);

        ASSERT_FALSE(reported.empty());
        // Fewer than all 40 results shows that the cancel stopped the run.
        EXPECT_LT(reported.size(), files.size());
        // Reported indices must run 0, 1, 2 and so on, without a gap.
        for (size_t i = 0; i < indices.size(); ++i)
            EXPECT_EQ(indices[i], i);
        std::set<std::string> expectedFiles;
        for (const TConvertResult& r : reported) {
            EXPECT_TRUE(r.Ok) << r.Message;
            EXPECT_TRUE(EndsAsPdf(r.Target)) << r.Target;
            expectedFiles.insert(fs::path(r.Target).filename().string());
        }
        // Only the reported PDFs may exist, so files stopped by the cancel leave nothing behind.
        EXPECT_EQ(PdfsIn(out), expectedFiles);
        const std::vector<std::string> sequentialNames = PdfNames(sequential);
        // Cancelling must not change the numbering: the reported names equal the first names of
        // the one-by-one run.
        EXPECT_EQ(PdfNames(reported),
                  std::vector<std::string>(sequentialNames.begin(), sequentialNames.begin() + reported.size()));
    }
}

TEST(ParallelConvert, CancelBeforeTheStartConvertsNothing)
{
    const fs::path dir = ScratchFolder("parallel");
    const std::vector<std::string> files = SameInvoiceTimes(dir, 3);
    fs::create_directories(dir / "out");
    const std::atomic<bool> cancel{true};
    size_t calls = 0;
    // With one and with two jobs, the flag must be checked before any file is converted.
    for (const unsigned jobs : {1u, 2u})
        ConvertInParallel(
            files, OptionsInto(dir / "out"), jobs, [&](size_t, const TConvertResult&) { ++calls; }, &cancel);
    EXPECT_EQ(calls, 0u);
    EXPECT_TRUE(PdfsIn(dir / "out").empty());
}
