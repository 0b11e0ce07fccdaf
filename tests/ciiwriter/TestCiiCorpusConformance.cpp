// Outside judges for the written CII: every valid UBL invoice of the corpus, written as CII,
// must pass the D16B schema, the EN 16931 rules and, where the source does, the XRechnung rules.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include "CiiFixtures.h"
#include "CorpusManifest.h"
#include "FlatName.h"
#include "RunProcess.h"
#include "SharedPaths.h"
#include "ciiwriter/CiiWriter.h"
#include "model/InvoiceLoader.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> FatalFindings(const std::string& output)
{
    std::set<std::string> findings;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("FATAL\t", 0) != 0)
            continue;
        const std::size_t layerEnd = line.find('\t', 6);
        const std::size_t ruleEnd = line.find('\t', layerEnd + 1);
        findings.insert(line.substr(6, layerEnd - 6) + " " + line.substr(layerEnd + 1, ruleEnd - layerEnd - 1));
    }
    return findings;
}

void WriteFile(const fs::path& file, const TBytes& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

fs::path ValidatorPath()
{
    return testpaths::sharedDir() / "tools" / "einvoice" / "bin" / "validate-cii";
}

// Our own fixtures: the full one must be a valid EN 16931 invoice, and even an empty model
// must still give a document that the schema accepts.
TEST(CiiCorpusConformance, WrittenFixturesPassTheJudges)
{
    REQUIRE_SHARED_DIR();
    const fs::path outDir = testpaths::outputDir("ciiwriter-fixtures");
    const fs::path full = outDir / "full-invoice.xml";
    const fs::path minimal = outDir / "minimal-invoice.xml";
    WriteFile(full, BuildCiiXml(FullCiiFixture()));
    WriteFile(minimal, BuildCiiXml(MinimalCiiFixture()));

    const ProcessResult fullResult = runProcess({ValidatorPath().string(), "--no-xrechnung", full.string()});
    EXPECT_EQ(fullResult.exitCode, 0) << fullResult.output;
    const ProcessResult minimalResult = runProcess({ValidatorPath().string(), "--no-xrechnung", minimal.string()});
    ASSERT_NE(minimalResult.exitCode, 2) << minimalResult.output;
    for (const std::string& finding : FatalFindings(minimalResult.output))
        EXPECT_NE(finding.rfind("XSD ", 0), 0u) << minimalResult.output;
}

// Small UBL XRechnung invoices of our own, each valid in every layer, for what the corpus shows
// rarely: several VAT rates with a tax point date, invoice and line periods and Skonto terms;
// category O with document allowance and charge; every allowance and charge variant (percent
// and base, reason code or text only, document and line level, price discount, prepaid amount).
TEST(CiiCorpusConformance, WrittenCiiOfOwnEdgeCasesPassesEveryLayer)
{
    REQUIRE_SHARED_DIR();
    const fs::path sourceDir = testpaths::sourceDir() / "tests" / "fixtures" / "ciiwriter" / "ubl";
    const fs::path outDir = testpaths::outputDir("ciiwriter-edge-cases");
    const fs::path ublValidator = testpaths::sharedDir() / "tools" / "einvoice" / "bin" / "validate-ubl";
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(sourceDir)) {
        const fs::path source = entry.path();
        SCOPED_TRACE(source.filename().string());
        const ProcessResult sourceResult = runProcess({ublValidator.string(), source.string()});
        ASSERT_EQ(sourceResult.exitCode, 0) << "the fixture itself must be valid:\n" << sourceResult.output;

        const fs::path written = outDir / source.filename();
        WriteFile(written, BuildCiiXml(*LoadInvoice(source.string())));
        const ProcessResult result = runProcess({ValidatorPath().string(), written.string()});
        EXPECT_EQ(FatalFindings(result.output), std::set<std::string>()) << written << ":\n" << result.output;
        EXPECT_EQ(result.exitCode, 0) << result.output;
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

TEST(CiiCorpusConformance, WrittenCiiOfValidUblInvoicesPassesSchemaAndRules)
{
    REQUIRE_SHARED_DIR();
    const fs::path shared = testpaths::sharedDir();
    const fs::path validator = ValidatorPath();
    const fs::path outDir = testpaths::outputDir("ciiwriter-corpus");

    int written = 0, xsdPassed = 0, enChecked = 0, enPassed = 0, xrChecked = 0, xrPassed = 0;
    std::map<std::string, int> findingCounts;
    for (const auto& [path, row] : ReadCorpusManifest(shared / "corpus" / "MANIFEST.tsv")) {
        if (row.at("syntax").rfind("UBL", 0) != 0 || row.at("valid_en16931") != "yes")
            continue;
        const bool validXRechnung = row.at("valid_xrechnung") == "yes";
        SCOPED_TRACE(path);
        const auto invoice = LoadInvoice((shared / "corpus" / path).string());
        const fs::path file = outDir / FlatName(path);
        WriteFile(file, BuildCiiXml(*invoice));
        ++written;

        std::vector<std::string> command{validator.string()};
        if (!validXRechnung)
            command.push_back("--no-xrechnung");
        command.push_back(file.string());
        const ProcessResult result = runProcess(command);
        ASSERT_NE(result.exitCode, 2) << result.output;
        const std::set<std::string> findings = FatalFindings(result.output);
        const auto passes = [&](const std::string& layer) {
            for (const std::string& finding : findings)
                if (finding.rfind(layer + " ", 0) == 0)
                    return false;
            return true;
        };
        xsdPassed += passes("XSD");
        ++enChecked;
        enPassed += passes("EN16931");
        if (validXRechnung) {
            ++xrChecked;
            xrPassed += passes("XRechnung");
        }
        for (const std::string& finding : findings)
            ++findingCounts[finding];

        EXPECT_EQ(findings, std::set<std::string>()) << "validator output for " << file << ":\n" << result.output;
    }

    std::cout << "UBL invoices written as CII: " << written << "; XSD passed " << xsdPassed << "; EN 16931 passed "
              << enPassed << " of " << enChecked << "; XRechnung passed " << xrPassed << " of " << xrChecked << "\n";
    for (const auto& [finding, count] : findingCounts)
        std::cout << "  " << finding << ": " << count << " file(s)\n";
    EXPECT_GT(written, 0) << "no valid UBL invoice found in the corpus manifest";
}

}  // namespace
