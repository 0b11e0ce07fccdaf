// Whole-model golden dumps of UBL invoices we wrote ourselves, read through the loader.
// Set VELLUMO_REGENERATE_GOLDEN=1 to rewrite the expected dumps; read every rewritten one
// before committing it.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "ModelDump.h"
#include "SharedPaths.h"
#include "model/InvoiceLoader.h"

namespace {

// Reads the file byte for byte; a missing file leaves nothing to copy, so a missing expected dump
// compares as empty text.
std::string ReadTextFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteTextFile(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode on both sides means the dump's bytes round-trip without newline translation.
    std::ofstream(path, std::ios::binary) << text;
}

class UblGolden : public testing::TestWithParam<const char*> {};

TEST_P(UblGolden, ModelDumpMatchesTheExpectedDump)
{
    std::filesystem::path folder = testpaths::sourceDir() / "tests" / "fixtures" / "ublreader";
    std::string name = GetParam();
    std::filesystem::path expectedPath = folder / (name + ".dump.txt");

    std::unique_ptr<TXInvoice> invoice = LoadInvoice((folder / (name + ".xml")).string());
    std::string actual = DumpInvoice(*invoice);

    const char* regenerate = std::getenv("VELLUMO_REGENERATE_GOLDEN");
    // Only the exact value 1 regenerates; the test then skips instead of comparing the dump with
    // itself.
    if (regenerate && std::string(regenerate) == "1") {
        WriteTextFile(expectedPath, actual);
        GTEST_SKIP() << "regenerated " << expectedPath;
    }
    std::string expected = ReadTextFile(expectedPath);
    if (actual != expected) {
        // The mismatching dump goes to a scratch folder, so it can be diffed against the expected
        // file without touching the fixtures.
        std::filesystem::path actualPath = testpaths::outputDir("ublreader") / (name + ".dump.txt");
        WriteTextFile(actualPath, actual);
        ADD_FAILURE() << "dump differs from " << expectedPath << "; actual dump written to " << actualPath;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, UblGolden,
                         testing::Values("xrechnung-invoice", "credit-note-tax-currency", "minimal-no-currency"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names may not contain hyphens, so credit-note-tax-currency
                             // becomes credit_note_tax_currency.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

}  // namespace
