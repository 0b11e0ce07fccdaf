// Whole-model golden dumps of UBL invoices we wrote ourselves, read through the loader.
// Set VELLUMO_REGENERATE_GOLDEN=1 to rewrite the expected dumps; read every rewritten one
// before committing it.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "GoldenFile.h"
#include "ModelDump.h"
#include "SharedPaths.h"
#include "model/InvoiceLoader.h"

namespace {

class UblGolden : public testing::TestWithParam<const char*> {};

TEST_P(UblGolden, ModelDumpMatchesTheExpectedDump)
{
    const std::filesystem::path folder = testpaths::sourceDir() / "tests" / "fixtures" / "ublreader";
    const std::string name = GetParam();
    const std::unique_ptr<TXInvoice> invoice = LoadInvoice((folder / (name + ".xml")).string());
    ExpectMatchesGolden(DumpInvoice(*invoice), "ublreader", name + ".dump.txt");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, UblGolden,
                         testing::Values("xrechnung-invoice", "credit-note-tax-currency", "minimal-no-currency"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

}  // namespace
