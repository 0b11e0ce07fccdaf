// The example invoice shipped with the program, written once in UBL and once in CII, reads
// into the same model; only the differences the readers' mappings explain are allowed.
// Also checks that the twin comparison itself catches what it should.
#include <gtest/gtest-spi.h>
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

// The comparison must report a real difference and excuse only what a mapping rule explains.
TEST(UblCiiTwins, ComparisonReportsUnexplainedDifferencesOnly)
{
    TXInvoice ubl;
    ubl.Number = "1";
    ubl.Seller.Name = "ACME GmbH";
    ubl.Lines.push_back({});
    ubl.Lines[0].Quantity = 2;
    TXInvoice cii = ubl;
    cii.Syntax = TXSyntax::sxCII;
    cii.Seller.TradingName = "Acme GmbH";
    cii.ProjectName = "Neubau";

    TTwinStats stats;
    CompareTwins("own/pair.xml", ubl, cii, stats);
    EXPECT_EQ(stats.Explained.size(), 3u);  // Syntax, ProjectName, Seller.TradingName

    cii.Lines[0].Quantity = 3;
    EXPECT_NONFATAL_FAILURE(CompareTwins("own/pair.xml", ubl, cii, stats), "Lines[0].Quantity");
    cii.Lines[0].Quantity = 2;
    cii.Seller.TradingName = "Acme Werkstatt";
    EXPECT_NONFATAL_FAILURE(CompareTwins("own/pair.xml", ubl, cii, stats), "Seller.TradingName");
}

}  // namespace
