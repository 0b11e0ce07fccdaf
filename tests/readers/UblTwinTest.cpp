// The same invoice written once in UBL and once in CII (twins of the shared corpus) must give
// the same model, apart from the named exceptions of TwinComparison.
#include <algorithm>
#include <cstdio>
#include <regex>
#include <vector>

#include <gtest/gtest.h>

#include "TwinComparison.h"
#include "SharedPaths.h"
#include "model/InvoiceLoader.h"

namespace fs = std::filesystem;

namespace {

struct TTwin {
    std::string Name;  // the UBL file's path below xml/ubl
    fs::path Ubl;
    fs::path Cii;
};

// Twins sit at the same place below xml/ubl and xml/cii: the KoSIT test suite names them
// *_ubl.xml / *_uncefact.xml, the ZUGFeRD corpus *.ubl.xml / *.cii.xml, and the CEN examples
// ubl-tc434-exampleN.xml / CII_exampleN.xml.
fs::path CiiTwinOf(const fs::path& relative)
{
    static const std::vector<std::pair<std::regex, std::string>> rules = {
        {std::regex("^(.*)_ubl\\.xml$"), "$1_uncefact.xml"},
        {std::regex("^(.*)\\.ubl\\.xml$"), "$1.cii.xml"},
        {std::regex("^(cen/examples/)ubl-tc434-example([0-9]+)\\.xml$"), "$1CII_example$2.xml"},
    };
    std::string path = relative.generic_string();
    for (const auto& [pattern, replacement] : rules)
        if (std::regex_match(path, pattern))
            return std::regex_replace(path, pattern, replacement);
    return {};
}

std::vector<TTwin> FindTwins(const fs::path& corpus)
{
    std::vector<TTwin> twins;
    const fs::path ublRoot = corpus / "xml" / "ubl";
    const fs::path ciiRoot = corpus / "xml" / "cii";
    for (const auto& entry : fs::recursive_directory_iterator(ublRoot)) {
        if (!entry.is_regular_file())
            continue;
        fs::path relative = fs::relative(entry.path(), ublRoot);
        fs::path cii = CiiTwinOf(relative);
        if (!cii.empty() && fs::exists(ciiRoot / cii))
            twins.push_back({relative.generic_string(), entry.path(), ciiRoot / cii});
    }
    std::sort(twins.begin(), twins.end(), [](const TTwin& a, const TTwin& b) { return a.Name < b.Name; });
    return twins;
}

TEST(UblCiiTwins, AgreeOnEveryFieldBothSyntaxesCarry)
{
    REQUIRE_SHARED_DIR();
    std::vector<TTwin> twins = FindTwins(testpaths::sharedDir() / "corpus");
    ASSERT_FALSE(twins.empty()) << "no UBL/CII twins found in the corpus";

    TTwinStats stats;
    for (const TTwin& twin : twins) {
        std::unique_ptr<TXInvoice> ubl, cii;
        try {
            ubl = LoadInvoice(twin.Ubl.string());
            cii = LoadInvoice(twin.Cii.string());
        } catch (const std::exception& error) {
            ADD_FAILURE() << twin.Name << ": load failed: " << error.what();
            continue;
        }
        CompareTwins(twin.Name, *ubl, *cii, stats);
    }
    PrintTwinStats(twins.size(), stats);
    RecordProperty("twins", static_cast<int>(twins.size()));
    RecordProperty("fields_compared", stats.FieldsCompared);
}

}  // namespace
