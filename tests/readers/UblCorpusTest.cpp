// Every UBL invoice of the shared corpus loads, and what the UBL reader finds agrees with
// the corpus manifest on document type, line count, embedded attachments and currencies.
#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "CorpusManifest.h"
#include "SharedPaths.h"
#include "model/InvoiceLoader.h"

namespace fs = std::filesystem;

namespace {

TEST(UblCorpus, EveryUblFileLoadsAndMatchesTheManifest)
{
    REQUIRE_SHARED_DIR();
    const fs::path corpus = testpaths::sharedDir() / "corpus";
    std::map<std::string, TManifestRow> manifest = ReadCorpusManifest(corpus / "MANIFEST.tsv");
    ASSERT_FALSE(manifest.empty()) << "MANIFEST.tsv missing or empty";

    int loaded = 0;
    int creditNotes = 0;
    int attachmentsWithData = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus / "xml" / "ubl")) {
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
        ++loaded;
        EXPECT_EQ(invoice->Syntax, TXSyntax::sxUBL);

        auto found = manifest.find(relative);
        ASSERT_NE(found, manifest.end()) << "not in MANIFEST.tsv";
        TManifestRow& row = found->second;
        if (row["syntax"] == "UBL-CreditNote")
            ++creditNotes;
        EXPECT_TRUE(row["syntax"] == "UBL-Invoice" || row["syntax"] == "UBL-CreditNote") << row["syntax"];
        EXPECT_EQ(invoice->TypeCode, row["type_code_bt3"]);
        EXPECT_EQ(std::to_string(invoice->Lines.size()), row["lines"]);
        // The manifest counts embedded documents; a reference that only points elsewhere has
        // neither data nor file name nor MIME type.
        auto embedded = std::count_if(
            invoice->Attachments.begin(), invoice->Attachments.end(),
            [](const TXAttachment& a) { return !a.Data.empty() || !a.FileName.empty() || !a.MimeType.empty(); });
        EXPECT_EQ(std::to_string(embedded), row["attachments"]);
        for (const TXAttachment& attachment : invoice->Attachments) {
            if (attachment.Data.empty())
                continue;  // one corpus file embeds an empty object
            ++attachmentsWithData;
            // A PDF must decode to its header; one CEN example wraps its PDF in Base64 twice, and
            // three examples label a short sample text ("Test base 64 encoding") as a PDF.
            bool sampleText = attachment.FileName == "Hours-spent.csv" || attachment.FileName == "test.pdf";
            if (attachment.MimeType == "application/pdf" && !sampleText) {
                std::string head(attachment.Data.begin(),
                                 attachment.Data.begin() + std::min<std::size_t>(5, attachment.Data.size()));
                EXPECT_TRUE(head == "%PDF-" || head == "JVBER") << attachment.FileName << " did not decode to a PDF";
            }
        }
        EXPECT_EQ(invoice->Currency, row["currency_bt5"].empty() ? "EUR" : row["currency_bt5"]);
        EXPECT_EQ(invoice->TaxCurrency, row["tax_currency_bt6"]);
        if (!invoice->TaxCurrency.empty() && invoice->TaxCurrency != invoice->Currency) {
            EXPECT_TRUE(invoice->HasTaxTotalTaxCurrency) << "no total in the VAT accounting currency";
        }
    }
    EXPECT_GT(loaded, 0);
    RecordProperty("ubl_files_loaded", loaded);
    std::printf("UBL corpus: %d files loaded (%d credit notes), %d embedded attachments decoded\n", loaded, creditNotes,
                attachmentsWithData);
}

}  // namespace
