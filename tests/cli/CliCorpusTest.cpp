/*
 * Converts every invoice listed in the shared corpus manifest in a single command line run, with
 * JSON output, two jobs and the original embedded. Each JSON result is matched to its source path,
 * and the manifest's line count decides what is expected: zero lines means failure with a fixed
 * message and no target, more means success. The number of PDFs in the output folder must equal
 * the reported targets. All those PDFs are then passed in one call to the shared pdfa-lint script,
 * which must exit with 0.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "CorpusManifest.h"
#include "RunProcess.h"
#include "SharedPaths.h"

namespace fs = std::filesystem;

namespace {

// Lines is the manifest's "lines" column. A value of 0 marks an invoice that must be refused.
struct TManifestEntry {
    std::string Path;
    int Lines = 0;
};

// Each manifest path is joined onto the corpus folder, so it equals the path given on the command
// line and reported back as "source". at throws if the row has no "lines" column, and stoi throws
// if the value is not a number.
std::vector<TManifestEntry> ReadManifest(const fs::path& corpus)
{
    std::vector<TManifestEntry> entries;
    for (const auto& [path, row] : ReadCorpusManifest(corpus / "MANIFEST.tsv"))
        entries.push_back({(corpus / path).string(), std::stoi(row.at("lines"))});
    return entries;
}

// A small extractor for the flat one-line JSON the CLI prints, returning an empty string when the
// key is missing. An unquoted value comes back raw up to the next ',' or '}', so "ok":true gives
// "true". In a quoted value each backslash is dropped and the next character kept, so \" becomes a
// quote.
std::string JsonField(const std::string& line, const std::string& name)
{
    const std::string key = "\"" + name + "\":";
    size_t p = line.find(key);
    if (p == std::string::npos)
        return {};
    p += key.size();
    if (line[p] != '"')
        return line.substr(p, line.find_first_of(",}", p) - p);
    std::string value;
    for (++p; p < line.size() && line[p] != '"'; ++p) {
        if (line[p] == '\\')
            ++p;
        value += line[p];
    }
    return value;
}

// Every corpus invoice goes through the command line; those with lines become PDFs that the
// PDF/A and Factur-X checker accepts, those without fail with the message and leave nothing.
TEST(CliCorpus, EveryInvoiceConvertsAndPassesPdfaLint)
{
    REQUIRE_SHARED_DIR();
    const fs::path corpus = testpaths::sharedDir() / "corpus";
    const std::vector<TManifestEntry> entries = ReadManifest(corpus);
    ASSERT_FALSE(entries.empty());
    const fs::path out = testpaths::outputDir("cli-corpus");
    fs::remove_all(out);
    fs::create_directories(out);
    // An empty settings file keeps any user settings out of the run.
    std::ofstream{out / "empty.ini"};

    std::vector<std::string> args = {VELLUMO_CLI,    "--config",        (out / "empty.ini").string(),
                                     "--json",       "--jobs",          "2",
                                     "--output-dir", out.string(),      "--pattern",
                                     "{Datei}",      "--embed-original"};
    for (const TManifestEntry& e : entries)
        args.push_back(e.Path);
    ProcessResult run = runProcess(args);

    std::map<std::string, std::string> lineOf;
    std::istringstream lines(run.output);
    // Only lines starting with '{' are results. Results are keyed by source path, so their order
    // in the output does not matter.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("{", 0) == 0)
            lineOf[JsonField(line, "source")] = line;

    std::vector<std::string> pdfs;
    for (const TManifestEntry& e : entries) {
        // operator[] inserts an empty line for a missing source, which the ASSERT then reports by
        // name.
        const std::string& line = lineOf[e.Path];
        ASSERT_FALSE(line.empty()) << "no result for " << e.Path;
        if (e.Lines == 0) {
            EXPECT_EQ(JsonField(line, "ok"), "false") << e.Path;
            EXPECT_EQ(JsonField(line, "message"), "Die Rechnung enth\u00e4lt keine Positionen.") << e.Path;
            EXPECT_EQ(JsonField(line, "target"), "") << e.Path;
        } else {
            EXPECT_EQ(JsonField(line, "ok"), "true") << e.Path << ": " << JsonField(line, "message");
            if (JsonField(line, "ok") == "true")
                pdfs.push_back(JsonField(line, "target"));
        }
    }
    size_t written = 0;
    // Comparing the count of .pdf files with the successes shows that failed invoices leave no PDF
    // behind.
    for (const auto& f : fs::directory_iterator(out))
        written += f.path().extension() == ".pdf";
    EXPECT_EQ(written, pdfs.size()) << "exactly the converted invoices leave a PDF";

    const std::string linter = (testpaths::sharedDir() / "tools" / "pdfa-lint").string();
    ASSERT_FALSE(pdfs.empty());
    std::vector<std::string> lint = {"/usr/bin/python3", linter};
    lint.insert(lint.end(), pdfs.begin(), pdfs.end());
    ProcessResult checked = runProcess(lint);
    std::string findings;
    std::istringstream report(checked.output);
    // Lines ending in ": OK" are dropped, so the failure message shows only the linter's findings.
    for (std::string line; std::getline(report, line);)
        if (!line.ends_with(": OK"))
            findings += line + "\n";
    EXPECT_EQ(checked.exitCode, 0) << findings;
}

}  // namespace
