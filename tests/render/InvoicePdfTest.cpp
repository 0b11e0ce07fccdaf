#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "InvoiceFixtures.h"
#include "RunProcess.h"
#include "SharedPaths.h"
#include "base/UserError.h"
#include "ciiwriter/CiiWriter.h"
#include "pdf/SrgbProfile.h"
#include "render/AttachmentNames.h"
#include "render/InvoicePdf.h"

namespace fs = std::filesystem;

namespace {

TBytes ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), {});
}

TBytes Text(const std::string& s) { return TBytes(s.begin(), s.end()); }

TEST(AttachmentNames, RepeatsAreNumberedWithoutRegardToCase)
{
    TAttachmentNames names;
    EXPECT_EQ(names.Unique("scan.pdf"), "scan.pdf");
    EXPECT_EQ(names.Unique("Scan.PDF"), "Scan (2).PDF");
    EXPECT_EQ(names.Unique("scan.pdf"), "scan (3).pdf");
    EXPECT_EQ(names.Unique("Factur-X.xml"), "Factur-X (2).xml");
    EXPECT_EQ(names.Unique("Anhang"), "Anhang");
    EXPECT_EQ(names.Unique("Anhang"), "Anhang (2)");
    EXPECT_EQ(names.Unique("archiv.tar.gz"), "archiv.tar.gz");
    EXPECT_EQ(names.Unique("archiv.tar.gz"), "archiv.tar (2).gz");
}

class InvoicePdf : public testing::Test {
protected:
    TXInvoice Inv = SampleInvoice();
    TPdfOptions Options;
    fs::path Pdf = testpaths::outputDir("render-invoice-pdf") /
                   (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".pdf");

    void SetUp() override
    {
        Options.FontName = kTestFont;
        Options.IccFile = IccProfilePath();
        Options.SourceName = "rechnung.xml";
        fs::remove(Pdf);
    }

    void Render() { RenderInvoicePdf(Inv, Text("<rsm:CrossIndustryInvoice/>"), Pdf.string(), Options); }

    // The embedded files in the order of the catalog's associated-files array, read by
    // pikepdf, each as "name: content" (the test contents are short single-line texts).
    std::vector<std::string> Embedded() const
    {
        const ProcessResult listed = runProcess(
            {"/usr/bin/python3", "-c",
             "import sys, pikepdf\n"
             "pdf = pikepdf.open(sys.argv[1])\n"
             "for f in pdf.Root.AF: print(str(f.UF) + ': ' + f.EF.F.read_bytes().decode('latin-1'))",
             Pdf.string()});
        std::vector<std::string> names;
        std::istringstream rows(listed.output);
        for (std::string row; std::getline(rows, row);)
            names.push_back(row);
        return names;
    }
};

TEST_F(InvoicePdf, EmbedsTheInvoiceDataFirstThenSourceThenSupportingDocuments)
{
    Inv.Syntax = TXSyntax::sxUBL;
    Inv.RawXml = Text("<Invoice/>");
    Options.EmbedOriginal = true;
    Inv.Attachments = {{"L1", "", "Lieferschein.pdf", "application/pdf", "", "", Text("a")},
                       {"L2", "", "lieferschein.pdf", "", "", "", Text("b")},
                       {"", "", "a/b\\c.pdf", "", "", "", Text("c")},
                       {"", "", "", "", "", "", Text("d")},
                       {"ID-7", "", "", "", "", "", Text("e")},
                       {"X", "", "factur-x.xml", "", "", "", Text("f")},
                       {"U", "", "nur-link.pdf", "", "https://example.org", "", {}}};
    Render();
    EXPECT_EQ(Embedded(), (std::vector<std::string>{"factur-x.xml: <rsm:CrossIndustryInvoice/>",
                                                    "xrechnung-ubl.xml: <Invoice/>", "Lieferschein.pdf: a",
                                                    "lieferschein (2).pdf: b", "a_b_c.pdf: c", "Anhang: d", "ID-7: e",
                                                    "factur-x (2).xml: f"}));
}

TEST_F(InvoicePdf, TheSourceIsEmbeddedOnlyForUblAndOnlyWhenAsked)
{
    Inv.RawXml = Text("<rsm:CrossIndustryInvoice/>");
    Options.EmbedOriginal = true;
    Render();
    EXPECT_EQ(Embedded(), (std::vector<std::string>{"factur-x.xml: <rsm:CrossIndustryInvoice/>"}));
    Inv.Syntax = TXSyntax::sxUBL;
    Options.EmbedOriginal = false;
    Render();
    EXPECT_EQ(Embedded(), (std::vector<std::string>{"factur-x.xml: <rsm:CrossIndustryInvoice/>"}));
}

TEST_F(InvoicePdf, DocumentInformationNamesTheInvoice)
{
    if (!programAvailable("pdfinfo"))
        GTEST_SKIP() << "pdfinfo not installed";
    Render();
    const ProcessResult info = runProcess({"pdfinfo", "-enc", "UTF-8", Pdf.string()});
    for (const char* row : {"Title:           Rechnung R-2025-001 – Muster GmbH",
                            "Subject:         Rechnung Nr. R-2025-001 vom 07.03.2025 an Kunde AG",
                            "Keywords:        ZUGFeRD, Factur-X, XRechnung, E-Rechnung, R-2025-001",
                            "Author:          Muster GmbH", "Creator:         Vellumo",
                            "Producer:        Vellumo (Orvanta IT Quenhausen GmbH)", "Pages:           1"})
        EXPECT_NE(info.output.find(row), std::string::npos) << row << "\n" << info.output;
}

TEST_F(InvoicePdf, PassesThePdfaLint)
{
    REQUIRE_SHARED_DIR();
    Inv.Attachments = {{"A1", "Stundenzettel", "zeit.txt", "text/plain", "", "", Text("8 h")}};
    // The embedded XML is the one written for the invoice, so its guideline matches the declared level.
    RenderInvoicePdf(Inv, BuildCiiXml(Inv), Pdf.string(), Options);
    const ProcessResult lint =
        runProcess({"/usr/bin/python3", (testpaths::sharedDir() / "tools" / "pdfa-lint").string(), Pdf.string()});
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
}

TEST_F(InvoicePdf, AnEmptyFontNameMeansArial)
{
    if (!programAvailable("pdffonts"))
        GTEST_SKIP() << "pdffonts not installed";
    const auto fonts = [this]() {
        std::string listing = runProcess({"pdffonts", Pdf.string()}).output;
        return listing.substr(listing.find('\n'));
    };
    Options.FontName = "Arial";
    Render();
    const std::string arial = fonts();
    Options.FontName.clear();
    Render();
    EXPECT_EQ(fonts(), arial);
}

TEST_F(InvoicePdf, AMissingProfileFailsBeforeAnyFileIsWritten)
{
    Options.IccFile = (Pdf.parent_path() / "fehlt" / "sRGB.icc").string();
    try {
        Render();
        FAIL() << "no error";
    } catch (const EUserError& e) {
        EXPECT_EQ(std::string(e.what()), "ICC-Profil nicht gefunden: " + Options.IccFile);
    }
    EXPECT_FALSE(fs::exists(Pdf));
}

TEST_F(InvoicePdf, AThousandLinesRenderInTimeThatGrowsLinearly)
{
    const auto timed = [this](int lines) {
        Inv.Lines.clear();
        for (int i = 1; i <= lines; ++i)
            Inv.Lines.push_back(SampleLine(std::to_string(i), "Artikel " + std::to_string(i) + " mit Beschreibung"));
        const auto start = std::chrono::steady_clock::now();
        Render();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const double hundred = timed(100);
    const double thousand = timed(1000);
    std::cout << "100 lines: " << hundred << " s, 1000 lines: " << thousand << " s\n";
    // Linear growth gives about 10 times the time (less, since fonts are a fixed cost);
    // quadratic growth would give about 100 times.
    EXPECT_LT(thousand, 30 * hundred);
    if (programAvailable("pdfinfo")) {
        const std::string info = runProcess({"pdfinfo", Pdf.string()}).output;
        EXPECT_NE(info.find("Pages:           32"), std::string::npos) << info;
    }
}

class IccProfile : public testing::Test {
protected:
    fs::path Folder = testpaths::outputDir("render-icc") / testing::UnitTest::GetInstance()->current_test_info()->name();
    std::map<std::string, std::string> Saved;

    void SetUp() override
    {
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        for (const char* name : {"TMP", "TMPDIR", "TEMP", "HOME", "XDG_CACHE_HOME"}) {
            const char* value = std::getenv(name);
            if (value != nullptr)
                Saved[name] = value;
            unsetenv(name);
        }
    }

    void TearDown() override
    {
        for (const char* name : {"TMP", "TMPDIR", "TEMP", "HOME", "XDG_CACHE_HOME"}) {
            unsetenv(name);
            if (Saved.count(name) != 0)
                setenv(name, Saved[name].c_str(), 1);
        }
    }
};

TEST_F(IccProfile, IsWrittenOnceIntoTheTemporaryFolderNamedByTheEnvironment)
{
    setenv("TMPDIR", (Folder / "tmpdir").c_str(), 1);
    setenv("TEMP", (Folder / "temp").c_str(), 1);
    const fs::path expected = Folder / "tmpdir" / "Vellumo" / "sRGB.icc";
    EXPECT_EQ(IccProfilePath(), expected.string());
    EXPECT_EQ(ReadAll(expected), SrgbIccProfile());

    // An existing file is used as it is.
    std::ofstream(expected, std::ios::binary) << "kept";
    EXPECT_EQ(IccProfilePath(), expected.string());
    EXPECT_EQ(ReadAll(expected), Text("kept"));

    setenv("TMP", (Folder / "tmp").c_str(), 1);
    EXPECT_EQ(IccProfilePath(), (Folder / "tmp" / "Vellumo" / "sRGB.icc").string());
}

TEST_F(IccProfile, AnUnwritableTemporaryFolderFallsBackToTheCacheFolder)
{
    std::ofstream(Folder / "not-a-folder") << "x";
    setenv("TMP", (Folder / "not-a-folder").c_str(), 1);
    setenv("HOME", (Folder / "home").c_str(), 1);
    const fs::path expected = Folder / "home" / ".cache" / "Vellumo" / "sRGB.icc";
    EXPECT_EQ(IccProfilePath(), expected.string());
    EXPECT_EQ(ReadAll(expected), SrgbIccProfile());
}

TEST_F(IccProfile, WhenNothingCanBeWrittenThePathStillNamesTheTemporaryFolder)
{
    std::ofstream(Folder / "not-a-folder") << "x";
    setenv("TMP", (Folder / "not-a-folder").c_str(), 1);
    setenv("HOME", (Folder / "not-a-folder").c_str(), 1);
    const std::string path = IccProfilePath();
    if (path.rfind("/usr/share/color/icc/", 0) == 0)
        GTEST_SKIP() << "a system sRGB profile is installed: " << path;
    EXPECT_EQ(path, (Folder / "not-a-folder" / "Vellumo" / "sRGB.icc").string());
    EXPECT_TRUE(fs::is_empty(Folder) || !fs::exists(Folder / "not-a-folder" / "Vellumo"));
}

}  // namespace
