// The example invoice shipped with the program, written once in UBL and once in CII, reads
// into the same model; only the differences the readers' mappings explain are allowed.
#include <gtest/gtest.h>

#include "SharedPaths.h"
#include "TwinComparison.h"
#include "model/InvoiceLoader.h"

namespace {

TEST(UblCiiTwins, ExampleInvoiceReadsAlikeFromBothSyntaxes)
{
    std::filesystem::path examples = testpaths::sourceDir() / "examples";
    std::unique_ptr<TXInvoice> ubl = LoadInvoice((examples / "Rechnung-UBL.xml").string());
    std::unique_ptr<TXInvoice> cii = LoadInvoice((examples / "Rechnung-CII.xml").string());
    ASSERT_FALSE(ubl->Lines.empty());

    TTwinStats stats;
    CompareTwins("examples/Rechnung-UBL.xml", *ubl, *cii, stats);
    // A reader that silently read little would agree trivially.
    EXPECT_GT(stats.FieldsCompared, 50);
}

}  // namespace
