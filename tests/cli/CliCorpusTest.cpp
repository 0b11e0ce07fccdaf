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

struct TManifestEntry {
    std::string Path;
    std::string CustomizationId;
    int Lines = 0;
};

std::vector<TManifestEntry> ReadManifest(const fs::path& corpus)
{
    std::vector<TManifestEntry> entries;
    for (const auto& [path, row] : ReadCorpusManifest(corpus / "MANIFEST.tsv"))
        entries.push_back({(corpus / path).string(), row.at("customization_id_bt24"), std::stoi(row.at("lines"))});
    return entries;
}

std::string JsonField(const std::string& line, const std::string& name)
{
    const std::string key = "\"" + name + "\":";
    size_t p = line.find(key);
    if (p == std::string::npos) return {};
    p += key.size();
    if (line[p] != '"') return line.substr(p, line.find_first_of(",}", p) - p);
    std::string value;
    for (++p; p < line.size() && line[p] != '"'; ++p) {
        if (line[p] == '\\') ++p;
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
    std::ofstream{out / "empty.ini"};

    std::vector<std::string> args = {VELLUMO_CLI,
                                      "--config", (out / "empty.ini").string(), "--json", "--jobs", "2",
                                      "--output-dir", out.string(), "--pattern", "{Datei}", "--embed-original"};
    for (const TManifestEntry& e : entries) args.push_back(e.Path);
    ProcessResult run = runProcess(args);

    std::map<std::string, std::string> lineOf;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("{", 0) == 0) lineOf[JsonField(line, "source")] = line;

    // A CII source is embedded unchanged; one that still names a ZUGFeRD 1 guideline cannot
    // agree with any Factur-X conformance level, so only that one check is waived for it.
    std::vector<std::string> pdfs, zugferd1Pdfs;
    for (const TManifestEntry& e : entries) {
        const std::string& line = lineOf[e.Path];
        ASSERT_FALSE(line.empty()) << "no result for " << e.Path;
        if (e.Lines == 0) {
            EXPECT_EQ(JsonField(line, "ok"), "false") << e.Path;
            EXPECT_EQ(JsonField(line, "message"), "Die Rechnung enth\u00e4lt keine Positionen.") << e.Path;
            EXPECT_EQ(JsonField(line, "target"), "") << e.Path;
        } else {
            EXPECT_EQ(JsonField(line, "ok"), "true") << e.Path << ": " << JsonField(line, "message");
            if (JsonField(line, "ok") == "true")
                (e.CustomizationId.rfind("urn:ferd:", 0) == 0 ? zugferd1Pdfs : pdfs).push_back(JsonField(line, "target"));
        }
    }
    size_t written = 0;
    for (const auto& f : fs::directory_iterator(out)) written += f.path().extension() == ".pdf";
    EXPECT_EQ(written, pdfs.size() + zugferd1Pdfs.size()) << "exactly the converted invoices leave a PDF";

    const std::string linter = (testpaths::sharedDir() / "tools" / "pdfa-lint").string();
    for (auto [files, extra] : {std::pair{&pdfs, std::vector<std::string>{}},
                                std::pair{&zugferd1Pdfs, std::vector<std::string>{"--ignore", "FX-XML"}}}) {
        if (files->empty()) continue;
        std::vector<std::string> lint = {"/usr/bin/python3", linter};
        lint.insert(lint.end(), extra.begin(), extra.end());
        lint.insert(lint.end(), files->begin(), files->end());
        ProcessResult checked = runProcess(lint);
        std::string findings;
        std::istringstream report(checked.output);
        for (std::string line; std::getline(report, line);)
            if (!line.ends_with(": OK")) findings += line + "\n";
        EXPECT_EQ(checked.exitCode, 0) << findings;
    }
}

}  // namespace
