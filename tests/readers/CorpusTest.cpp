// Every invoice of the shared corpus loads, and the CII reader agrees with the corpus manifest
// on line count, embedded attachment count and currency.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "CorpusManifest.h"
#include "SharedPaths.h"
#include "model/InvoiceLoader.h"

namespace fs = std::filesystem;

namespace {

TEST(CorpusTest, EveryFileLoadsAndCiiFilesMatchTheManifest)
{
    REQUIRE_SHARED_DIR();
    const fs::path corpus = testpaths::sharedDir() / "corpus";
    const std::map<std::string, TManifestRow> manifest = ReadCorpusManifest(corpus / "MANIFEST.tsv");
    int ubl = 0;
    int cii = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus / "xml")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml")
            continue;
        const std::string relative = fs::relative(entry.path(), corpus).generic_string();
        SCOPED_TRACE(relative);
        std::unique_ptr<TXInvoice> invoice;
        try {
            invoice = LoadInvoice(entry.path().string());
        } catch (const std::exception& error) {
            ADD_FAILURE() << "load failed: " << error.what();
            continue;
        }
        if (invoice->Syntax == TXSyntax::sxUBL) {
            ++ubl;
            continue;
        }
        ++cii;
        const auto row = manifest.find(relative);
        ASSERT_NE(row, manifest.end()) << "not in MANIFEST.tsv";
        EXPECT_EQ(row->second.at("syntax"), "CII");
        EXPECT_EQ(std::to_string(invoice->Lines.size()), row->second.at("lines"));
        // The manifest counts embedded objects (even an empty one); references that only point elsewhere
        // have neither data nor a file name or MIME type.
        const auto embedded = std::count_if(
            invoice->Attachments.begin(), invoice->Attachments.end(),
            [](const TXAttachment& a) { return !a.Data.empty() || !a.FileName.empty() || !a.MimeType.empty(); });
        EXPECT_EQ(std::to_string(embedded), row->second.at("attachments"));
        for (const TXAttachment& attachment : invoice->Attachments) {
            // One CEN example carries its PDF Base64-encoded twice, so it decodes to Base64 text ("JVBER").
            if (attachment.MimeType == "application/pdf" && attachment.Data.size() >= 5) {
                const std::string head(attachment.Data.begin(), attachment.Data.begin() + 5);
                EXPECT_TRUE(head == "%PDF-" || head == "JVBER") << attachment.FileName << " did not decode to a PDF";
            }
        }
        const std::string expectedCurrency =
            row->second.at("currency_bt5").empty() ? "EUR" : row->second.at("currency_bt5");
        EXPECT_EQ(invoice->Currency, expectedCurrency);
    }
    EXPECT_GT(ubl, 0);
    EXPECT_GT(cii, 0);
    RecordProperty("ubl_files", ubl);
    RecordProperty("cii_files", cii);
    std::printf("corpus: %d UBL and %d CII files loaded\n", ubl, cii);
}

}  // namespace
