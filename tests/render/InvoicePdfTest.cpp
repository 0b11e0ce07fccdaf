/*
 * Tests RenderInvoicePdf, and TAttachmentNames, whose numbering the embedded file names in the PDF
 * follow. The name tests call Unique one after another on a single object, so each expectation
 * depends on the names handed out before it. The InvoicePdf fixture renders the sample invoice
 * into one scratch file and inspects it with outside tools. It uses python3 with pikepdf for the
 * embedded files, pdfinfo for the document information and page count, pdffonts for the fonts, and
 * a shared lint script for PDF/A. The pdfinfo and pdffonts tests skip when their tool is missing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "ScratchFolder.h"
#include "InvoiceFixtures.h"
#include "RunProcess.h"
#include "SharedPaths.h"
#include "base/UserError.h"
#include "ciiwriter/CiiWriter.h"
#include "render/AttachmentNames.h"
#include "render/InvoicePdf.h"

namespace fs = std::filesystem;

namespace {

TBytes ReadAll(const fs::path& path)
{
    // A file that cannot be opened leaves the stream failed, so the iterator range is empty and so
    // is the result.
    std::ifstream in(path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), {});
}

TBytes Text(const std::string& s)
{
    return TBytes(s.begin(), s.end());
}

// Case is ignored when matching, but each result keeps the spelling passed in. The number goes
// before the last dot, so archiv.tar.gz becomes archiv.tar (2).gz, and a name without a dot gets
// the number at its end.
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

TEST(AttachmentNames, NumberingSkipsNamesTakenLiterally)
{
    // A name taken exactly as given counts as used. After scan (2).pdf, the next repeat of
    // scan.pdf gets 3, and after SCAN (4).pdf the following repeat gets 5.
    TAttachmentNames names;
    EXPECT_EQ(names.Unique("scan (2).pdf"), "scan (2).pdf");
    EXPECT_EQ(names.Unique("scan.pdf"), "scan.pdf");
    EXPECT_EQ(names.Unique("scan.pdf"), "scan (3).pdf");
    EXPECT_EQ(names.Unique("SCAN (4).pdf"), "SCAN (4).pdf");
    EXPECT_EQ(names.Unique("scan.pdf"), "scan (5).pdf");
}

// Numbering once restarted at 2 for every repeat and took 13-39 s for 10,000 equal names.
TEST(AttachmentNames, TenThousandEqualNamesTakeWellUnderASecond)
{
    TAttachmentNames names;
    const auto start = std::chrono::steady_clock::now();
    std::string last;
    for (int i = 0; i < 10000; ++i)
        last = names.Unique("beleg.pdf");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // The first call keeps the bare name and the 10,000th gets 10000, so no number is skipped
    // along the way.
    EXPECT_EQ(last, "beleg (10000).pdf");
}

class InvoicePdf : public testing::Test {
protected:
    TXInvoice Inv = SampleInvoice();
    TPdfOptions Options;
    // Every test writes the same path, and SetUp deletes it first, so no test can read a PDF left
    // by an earlier one.
    fs::path Pdf = ScratchFolder("render-invoice-pdf") / "invoice.pdf";

    void SetUp() override
    {
        Options.FontName = kTestFont;
        Options.SourceName = "rechnung.xml";
        fs::remove(Pdf);
    }

    // Every render embeds the same short CII text, which the Embedded lists show under
    // factur-x.xml.
    void Render() { RenderInvoicePdf(Inv, Text("<rsm:CrossIndustryInvoice/>"), Pdf.string(), Options); }

    // The embedded files in the order of the catalog's associated-files array, read by
    // pikepdf, each as "name: content" (the test contents are short single-line texts).
    std::vector<std::string> Embedded() const
    {
        // Prints one row per entry of the catalog's AF array: the UF name and the stream bytes
        // decoded as latin-1, which accepts any byte value.
        const ProcessResult listed =
            runProcess({"/usr/bin/python3", "-c",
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

// The invoice data comes first as factur-x.xml, then the UBL source as xrechnung-ubl.xml, then the
// attachments in input order. Slashes and backslashes in names become underscores, and a missing
// file name falls back to the Id or else to Anhang. Repeats are numbered against the names already
// used, including factur-x.xml. The link-only entry without content is not embedded.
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
    EXPECT_EQ(Embedded(),
              (std::vector<std::string>{"factur-x.xml: <rsm:CrossIndustryInvoice/>", "xrechnung-ubl.xml: <Invoice/>",
                                        "Lieferschein.pdf: a", "lieferschein (2).pdf: b", "a_b_c.pdf: c", "Anhang: d",
                                        "ID-7: e", "factur-x (2).xml: f"}));
}

// The first render is CII with EmbedOriginal set, and the second is UBL with it cleared; neither
// embeds the source.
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
    // The expected rows carry pdfinfo's padded labels, and the subject shows the sample's issue
    // date in day.month.year form.
    for (const char* row :
         {"Title:           Rechnung R-2025-001 – Muster GmbH",
          "Subject:         Rechnung Nr. R-2025-001 vom 07.03.2025 an Kunde AG",
          "Keywords:        ZUGFeRD, Factur-X, XRechnung, E-Rechnung, R-2025-001", "Author:          Muster GmbH",
          "Creator:         Vellumo", "Producer:        Vellumo (Orvanta IT Quenhausen GmbH)", "Pages:           1"})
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
    // The lint script reports success by exit code 0, and its output is shown when it fails.
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
}

TEST_F(InvoicePdf, AnEmptyFontNameMeansArial)
{
    if (!programAvailable("pdffonts"))
        GTEST_SKIP() << "pdffonts not installed";
    // Keeps the pdffonts listing from its first line break on, so the first line is left out of
    // the comparison.
    const auto fonts = [this]() {
        std::string listing = runProcess({"pdffonts", Pdf.string()}).output;
        return listing.substr(listing.find('\n'));
    };
    Options.FontName = "Arial";
    Render();
    const std::string arial = fonts();
    // An empty name must embed exactly what Arial does, as the two pdffonts listings show.
    Options.FontName.clear();
    Render();
    EXPECT_EQ(fonts(), arial);
}

// The result names a font that stood in for the one asked for, and characters no font has;
// the default family and ordinary text give no notes.
TEST_F(InvoicePdf, NotesASubstitutedFontAndCharactersNoFontHas)
{
    Options.FontName.clear();
    // The default family with the plain sample text returns no notes.
    EXPECT_EQ(RenderInvoicePdf(Inv, Text("<x/>"), Pdf.string(), Options), std::vector<std::string>{});

    Options.FontName = "Keine Solche Schrift";
    // U+10FFFD appears twice and U+E0001 once, and the note lists each code point once, in order
    // of first appearance.
    Inv.Seller.Name = "Muster \U0010FFFD GmbH \U0010FFFD\U000E0001";
    const std::vector<std::string> notes = RenderInvoicePdf(Inv, Text("<x/>"), Pdf.string(), Options);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].rfind("Schrift \u201EKeine Solche Schrift\u201C nicht gefunden, stattdessen eingebettet: ", 0),
              0u)
        << notes[0];
    EXPECT_NE(notes[0].find("Sans"), std::string::npos) << "names the embedded font: " << notes[0];
    EXPECT_NE(notes[1].find(" Zeichen ohne passende Schrift als Ersatzzeichen \u201E\uFFFD\u201C dargestellt "
                            "(U+10FFFD, U+E0001)."),
              std::string::npos)
        << notes[1];
}

TEST_F(InvoicePdf, AThousandLinesRenderInTimeThatGrowsLinearly)
{
    // Rebuilds the line list at the given count and times only the render, not the list building.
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
    // The page count is read from the 1000-line render, the last one written to the file, and only
    // where pdfinfo exists.
    if (programAvailable("pdfinfo")) {
        const std::string info = runProcess({"pdfinfo", Pdf.string()}).output;
        // Every page break costs the two rows of the carried sum, one on each side.
        EXPECT_NE(info.find("Pages:           33"), std::string::npos) << info;
    }
}

}  // namespace
