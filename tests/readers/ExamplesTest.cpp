// The example invoices we ship: both are valid XRechnung 3.0 by the conformance checkers, and the UBL
// and CII forms of the same invoice load into the same model.
#include <gtest/gtest.h>

#include "ModelDump.h"
#include "RunProcess.h"
#include "SharedPaths.h"
#include "model/InvoiceLoader.h"

namespace {

std::string Example(const char* name)
{
    return (testpaths::sourceDir() / "examples" / name).string();
}

TEST(ExamplesTest, BothFormsAreValidXRechnung)
{
    REQUIRE_SHARED_DIR();
    const auto tools = testpaths::sharedDir() / "tools" / "einvoice" / "bin";
    for (const auto& [tool, file] :
         {std::pair{"validate-ubl", "Rechnung-UBL.xml"}, {"validate-cii", "Rechnung-CII.xml"}}) {
        const ProcessResult result = runProcess({(tools / tool).string(), Example(file)});
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output.find("FATAL"), std::string::npos) << result.output;
    }
}

TEST(ExamplesTest, UblAndCiiGiveTheSameModel)
{
    const auto ubl = LoadInvoice(Example("Rechnung-UBL.xml"));
    const auto cii = LoadInvoice(Example("Rechnung-CII.xml"));
    EXPECT_EQ(ubl->Syntax, TXSyntax::sxUBL);
    EXPECT_EQ(cii->Syntax, TXSyntax::sxCII);
    cii->Syntax = TXSyntax::sxUBL;
    EXPECT_EQ(DumpInvoice(*cii), DumpInvoice(*ubl));
    EXPECT_EQ(ubl->Lines.size(), 3u);
    EXPECT_EQ(ubl->Seller.Address.City, "Köln");
    EXPECT_DOUBLE_EQ(ubl->DuePayable, 186.33);
}

}  // namespace
