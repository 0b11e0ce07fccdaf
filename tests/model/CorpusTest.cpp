// Every invoice of the shared corpus loads, and the CII reader agrees with the corpus manifest
// on line count, embedded attachment count and currency.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SharedPaths.h"
#include "model/InvoiceLoader.h"

namespace fs = std::filesystem;

namespace {

// One manifest row, keyed by path in the map ReadManifest returns. Every field stays text, so the
// test compares counts as strings: three invoice lines become "3", which must equal the manifest's
// Lines exactly.
struct TManifestRow {
    std::string Syntax;
    std::string Lines;
    std::string Attachments;
    std::string Currency;
};

// getline splits on tabs, so "a\t\tb" gives three fields with an empty middle one. A trailing
// empty field after a final tab is not returned, and an empty line gives no fields at all.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t'))
        fields.push_back(field);
    return fields;
}

// The first line is the header. Columns are found by name, so their order in the file does not
// matter. A later row with the same path replaces the earlier one.
std::map<std::string, TManifestRow> ReadManifest(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = SplitTabs(line);
    // A missing column records a failure and falls back to index 0. The test goes on and reports
    // what else disagrees.
    auto column = [&](const std::string& name) {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i] == name)
                return i;
        ADD_FAILURE() << "manifest has no column " << name;
        // Both returns must have the same type, or the lambda's return type cannot be deduced. The
        // loop returns a std::size_t, so zero is spelled as one too.
        return std::size_t(0);
    };
    const std::size_t path = column("path"), syntax = column("syntax"), lines = column("lines"),
                      attachments = column("attachments"), currency = column("currency_bt5");
    std::map<std::string, TManifestRow> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = SplitTabs(line);
        // Rows too short to reach the currency column are skipped, so a blank line at the end adds
        // nothing.
        if (f.size() > currency)
            rows[f[path]] = {f[syntax], f[lines], f[attachments], f[currency]};
    }
    return rows;
}

TEST(CorpusTest, EveryFileLoadsAndCiiFilesMatchTheManifest)
{
    REQUIRE_SHARED_DIR();
    const fs::path corpus = testpaths::sharedDir() / "corpus";
    const std::map<std::string, TManifestRow> manifest = ReadManifest(corpus / "MANIFEST.tsv");
    int ubl = 0;
    int cii = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus / "xml")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml")
            continue;
        // The manifest key is the path relative to the corpus folder. generic_string writes it
        // with '/' separators on every platform.
        const std::string relative = fs::relative(entry.path(), corpus).generic_string();
        SCOPED_TRACE(relative);
        std::unique_ptr<TXInvoice> invoice;
        // A failed load is recorded, and the loop moves on, so one broken file does not hide the
        // results for the others.
        try {
            invoice = LoadInvoice(entry.path().string());
        } catch (const std::exception& error) {
            ADD_FAILURE() << "load failed: " << error.what();
            continue;
        }
        // UBL files only have to load. The manifest comparison below applies to CII files alone.
        if (invoice->Syntax == TXSyntax::sxUBL) {
            ++ubl;
            continue;
        }
        ++cii;
        const auto row = manifest.find(relative);
        // ASSERT returns from the whole test, so the first CII file missing from the manifest ends
        // the walk.
        ASSERT_NE(row, manifest.end()) << "not in MANIFEST.tsv";
        EXPECT_EQ(row->second.Syntax, "CII");
        EXPECT_EQ(std::to_string(invoice->Lines.size()), row->second.Lines);
        // The manifest counts embedded objects (even an empty one); references that only point elsewhere
        // have neither data nor a file name or MIME type.
        const auto embedded =
            std::count_if(invoice->Attachments.begin(), invoice->Attachments.end(), [](const TXAttachment& a) {
                return !a.Data.empty() || !a.FileName.empty() || !a.MimeType.empty();
            });
        EXPECT_EQ(std::to_string(embedded), row->second.Attachments);
        for (const TXAttachment& attachment : invoice->Attachments) {
            // One CEN example carries its PDF Base64-encoded twice, so it decodes to Base64 text ("JVBER").
            if (attachment.MimeType == "application/pdf" && attachment.Data.size() >= 5) {
                const std::string head(attachment.Data.begin(), attachment.Data.begin() + 5);
                EXPECT_TRUE(head == "%PDF-" || head == "JVBER") << attachment.FileName << " did not decode to a PDF";
            }
        }
        // An empty currency cell means the file has none, and the loader then reports "EUR".
        const std::string expectedCurrency = row->second.Currency.empty() ? "EUR" : row->second.Currency;
        EXPECT_EQ(invoice->Currency, expectedCurrency);
    }
    // If the folder were empty or misplaced, the loop would pass without checking anything.
    // Requiring at least one file of each syntax catches that.
    EXPECT_GT(ubl, 0);
    EXPECT_GT(cii, 0);
    RecordProperty("ubl_files", ubl);
    RecordProperty("cii_files", cii);
    std::printf("corpus: %d UBL and %d CII files loaded\n", ubl, cii);
}

}  // namespace
