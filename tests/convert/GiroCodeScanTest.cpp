/*
 * Converts two invoice fixtures, one UBL and one CII, each in several edited variants, into PDFs
 * with a GiroCode and reads the code back with external tools. Convert writes each edited fixture
 * into a scratch folder and converts it. ScanQrCode then yields the decoded text or nothing, and
 * that result is compared byte for byte with the payload the variant expects. The suite is
 * instantiated once per syntax and skips itself when pdftoppm or zbarimg are absent. Further cases
 * check that the code disappears when the option is off and that pages carrying it still pass a
 * PDF/A check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "QrScan.h"
#include "RunProcess.h"
#include "ScratchFolder.h"
#include "convert/Converter.h"

namespace fs = std::filesystem;

namespace {

// Both fixtures carry the same payment data (seller "Haustechnik Jürgensen GmbH", IBAN, BIC,
// remittance text, 303,45 EUR due), so one expected text serves UBL and CII alike.
const char* const kSources[] = {"transfer-ubl.xml", "transfer-cii.xml"};

// These lines start every expected payload. After them come BIC, name, IBAN, currency with amount,
// an empty line, the reference and the text, each on its own line.
const std::string kHead = "BCD\n002\n1\nSCT\n";
const std::string kAccount = "\nDE02500105170137075030\n";
const std::string kPlain =
    kHead + "INGDDEFFXXX\nHaustechnik Jürgensen GmbH" + kAccount + "EUR303.45\n\n\nKunde 4711 Rechnung GC-2026-018";

// One edit of the fixture, together with what the scanned code must then read.
struct TVariant {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Replace;  // in the XML text, every occurrence
    std::string Payload;                                       // empty: the page shows no code
};

// The long variant expects the name clipped to its first 70 characters and the text to its first
// 140. A creditor reference loses its blanks, fills the reference line and drops the text line.
// Without a BIC that line stays empty. The last three edits must yield no code at all.
const TVariant kVariants[] = {
    {"UmlautsInTheName", {}, kPlain},
    {"LongNameAndTextShortened",
     {{"Haustechnik Jürgensen GmbH",
       "Haustechnik Jürgensen Gesellschaft für Heizung, Lüftung und Sanitär mit beschränkter Haftung"},
      {"Kunde 4711 Rechnung GC-2026-018",
       "Kunde 4711 Rechnung GC-2026-018 vom 05.03.2026 über Wartung der Heizungsanlage im Objekt "
       "Ostertorsteinweg 3, Bremen, Auftrag 2026-0042, Ansprechpartnerin Frau Öztürk"}},
     kHead + "INGDDEFFXXX\nHaustechnik Jürgensen Gesellschaft für Heizung, Lüftung und Sanitär mi" + kAccount +
         "EUR303.45\n\n\nKunde 4711 Rechnung GC-2026-018 vom 05.03.2026 über Wartung der Heizungsanlage im Objekt "
         "Ostertorsteinweg 3, Bremen, Auftrag 2026-0042, Ansp"},
    {"CreditorReference",
     {{"Kunde 4711 Rechnung GC-2026-018", "RF18 5390 0754 7034"}},
     kHead + "INGDDEFFXXX\nHaustechnik Jürgensen GmbH" + kAccount + "EUR303.45\n\nRF18539007547034"},
    {"NoBic",
     {{"INGDDEFFXXX", ""}},
     kHead + "\nHaustechnik Jürgensen GmbH" + kAccount + "EUR303.45\n\n\nKunde 4711 Rechnung GC-2026-018"},
    {"OneCent",
     {{"303.45", "0.01"}},
     kHead + "INGDDEFFXXX\nHaustechnik Jürgensen GmbH" + kAccount + "EUR0.01\n\n\nKunde 4711 Rechnung GC-2026-018"},
    {"LargestAmount",
     {{"303.45", "999999999.99"}},
     kHead + "INGDDEFFXXX\nHaustechnik Jürgensen GmbH" + kAccount +
         "EUR999999999.99\n\n\nKunde 4711 Rechnung GC-2026-018"},
    {"NotEuro", {{"EUR", "CHF"}}, ""},
    {"DirectDebit", {{">58<", ">59<"}}, ""},
    {"WrongIbanChecksum", {{"DE02500105170137075030", "DE03500105170137075030"}}, ""},
};

// Replaces each pair in turn, every occurrence. The search resumes after the inserted text, so a
// replacement containing its own search text is not replaced again. A pair missing from the
// fixture fails the test but leaves the text unchanged.
std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& replace)
{
    for (const auto& [from, to] : replace) {
        const size_t first = text.find(from);
        EXPECT_NE(first, std::string::npos) << "the fixture lacks \"" << from << "\"";
        for (size_t at = first; at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

// Writes the changed fixture, converts it and returns the PDF.
fs::path Convert(const fs::path& folder, const std::string& source, const TVariant& variant, bool giroCode = true)
{
    // Read and written in binary so the bytes, umlauts included, reach the converter exactly as
    // the replacements left them.
    std::ifstream in(testpaths::sourceDir() / "tests" / "fixtures" / "girocode" / source, std::ios::binary);
    const std::string xml{std::istreambuf_iterator<char>(in), {}};
    // Prefixing the variant name gives every variant of both syntaxes its own input file, and with
    // pattern {Datei} its own PDF.
    const fs::path input = folder / (std::string(variant.Name) + "-" + source);
    std::ofstream(input, std::ios::binary) << Replaced(xml, variant.Replace);
    TConvertOptions options;
    options.Pattern = "{Datei}";
    options.OutputDir = folder.string();
    // Overwrite makes a rerun into the same folder replace the earlier PDF instead of numbering a
    // new one.
    options.Overwrite = true;
    options.FontName = "Liberation Sans";
    options.GiroCode = giroCode;
    // A failure is reported here, but the caller still scans whatever Target holds.
    const TConvertResult result = ConvertFile(input.string(), options);
    EXPECT_TRUE(result.Ok) << result.Message;
    return result.Target;
}

class GiroCodeScan : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        if (!QrScanToolsAvailable())
            GTEST_SKIP() << "pdftoppm or zbarimg not installed";
    }
};

TEST_P(GiroCodeScan, ADecoderReadsTheExpectedPayloadByteForByte)
{
    const fs::path folder = ScratchFolder("girocode-scan");
    for (const TVariant& variant : kVariants) {
        const std::optional<std::string> scanned = ScanQrCode(Convert(folder, GetParam(), variant));
        // An empty Payload marks a variant whose code must be absent. value_or turns a missing
        // code into a readable mismatch instead of an exception.
        if (variant.Payload.empty())
            EXPECT_FALSE(scanned) << variant.Name << ": a code where none belongs: " << scanned.value_or("");
        else
            EXPECT_EQ(scanned.value_or("(no code found)"), variant.Payload) << variant.Name;
    }
}

TEST_P(GiroCodeScan, SwitchedOffThereIsNoCode)
{
    const fs::path folder = ScratchFolder("girocode-scan");
    // This is the plain variant, whose code the main test finds, converted with the GiroCode
    // option switched off.
    EXPECT_FALSE(ScanQrCode(Convert(folder, GetParam(), kVariants[0], false)));
}

TEST_P(GiroCodeScan, PagesWithTheCodeStayPdfA)
{
    REQUIRE_SHARED_DIR();
    const fs::path folder = ScratchFolder("girocode-scan");
    // Lints the plain and the long-name variants in one call. Any non-zero exit fails the test and
    // shows the tool's output.
    const ProcessResult lint = runProcess(
        {"/usr/bin/python3", (testpaths::sharedDir() / "tools" / "pdfa-lint").string(),
         Convert(folder, GetParam(), kVariants[0]).string(), Convert(folder, GetParam(), kVariants[1]).string()});
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
}

INSTANTIATE_TEST_SUITE_P(Syntaxes, GiroCodeScan, testing::ValuesIn(kSources),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Names each instance UBL or CII by its source file name.
                             return std::string(info.param).find("ubl") != std::string::npos ? "UBL" : "CII";
                         });

}  // namespace
