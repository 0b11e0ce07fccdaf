// Outside tools judge a complete document: the PDF/A-3b and Factur-X lint, qpdf, and
// poppler's views of its fonts, embedded files and text.
#include "pdf/FontLookup.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfFont.h"

#include "PdfTestFiles.h"
#include "RunProcess.h"
#include "SharedPaths.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <map>

namespace fs = std::filesystem;

namespace {

// A minimal CII invoice with only the guideline ID. It is attached as factur-x.xml, and sizeof - 1
// drops the terminating NUL.
const char kCii[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<rsm:CrossIndustryInvoice xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\" "
    "xmlns:ram=\"urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100\">\n"
    "<rsm:ExchangedDocumentContext><ram:GuidelineSpecifiedDocumentContextParameter>"
    "<ram:ID>urn:cen.eu:en16931:2017</ram:ID></ram:GuidelineSpecifiedDocumentContextParameter>"
    "</rsm:ExchangedDocumentContext>\n</rsm:CrossIndustryInvoice>\n";

// The family's name without blanks, for file and test names.
std::string BaseFontOf(std::string family)
{
    // "DejaVu Sans" becomes "DejaVuSans".
    std::erase(family, ' ');
    return family;
}

// Names, addresses and notes of cross-border invoices: every character must come back out.
const char* const kForeignTexts[] = {
    "Fabryka Mebli Łódź Sp. z o.o., ul. Piotrkowska 12, 90-926 Łódź – zażółć gęślą jaźń",
    "Dřevařské závody Česká Třebová s.r.o., Náměstí Míru 7, Žďár nad Sázavou – účetní",
    "Ελληνικά Έπιπλα Α.Ε., Οδός Ερμού 25, 105 63 Αθήνα – Σημείωση: παράδοση Δευτέρα",
    "Şişecam Mobilya A.Ş., İstiklal Caddesi 34, İstanbul – Öğle arası ığdır çğüşö",
    "ООО «Мебельная фабрика», ул. Тверская 15, Москва – Примечание: доставка в пятницу",
};

// Runs once per font family: DejaVu Sans, and Arial, which Linux systems replace by Liberation Sans.
class PdfConformance : public testing::TestWithParam<std::string> {
protected:
    // Builds three pages, each with a filled band, a bold heading, and text with typographic
    // quotes, a backslash and the euro sign. Each page also has a line, right-aligned and centred
    // text, a wrapped line and the foreign texts. It then returns to page 1 for a footer. The
    // PostScript names of both embedded faces are stored in Names for the pdffonts check.
    static fs::path WriteDocument(const std::string& family)
    {
        const fs::path path = testpaths::outputDir("pdf") / ("conformance-" + BaseFontOf(family) + ".pdf");
        TPdfDocument doc;
        TPdfFont* regular = doc.AddFont(family, false);
        TPdfFont* bold = doc.AddFont(family, true);
        for (int page = 1; page <= 3; ++page) {
            doc.NewPage();
            doc.SetColor(230, 240, 250);
            doc.FillRect(20, 20, 170, 12);
            doc.SetColor(0, 0, 0);
            doc.SetFont(bold, 14);
            doc.TextOut(22, 28, "Rechnung Seite " + std::to_string(page));
            doc.SetFont(regular, 10);
            doc.TextOut(20, 45, "Größe „Übermaß“ (netto) kostet 1.234,50 € – \"Zitat\" \\ Ende");
            doc.SetStrokeColor(82, 159, 53);
            doc.Line(20, 50, 190, 50, 0.3);
            doc.TextRight(190, 60, "Summe: 99,00 €");
            doc.TextCenter(105, 70, "zentriert");
            double y = 80;
            // Forty x's followed by words, wrapped at 60 mm, so the long run has to be cut.
            for (const std::string& line : doc.WrapText(std::string(40, 'x') + " Zeilenumbruch mit Wörtern", 60)) {
                doc.TextOut(20, y, line);
                y += 5;
            }
            for (const char* text : kForeignTexts) {
                doc.TextOut(20, y, text);
                y += 5;
            }
        }
        // Selecting a page clears the font, so SetFont must follow before drawing again.
        doc.SelectPage(0);
        doc.SetFont(regular, 7);
        doc.TextOut(20, 290, "Fußzeile nachträglich");
        doc.Title = "Rechnung 4711 – Muster GmbH";
        doc.Author = "Muster GmbH";
        doc.Subject = "Rechnung vom 01.03.2025";
        doc.Keywords = "Rechnung, ZUGFeRD";
        doc.Creator = "Vellumo";
        doc.Producer = "Vellumo PDF";
        doc.FacturX = true;
        // One attachment is marked Alternative and one Supplement. pdfdetach must then report
        // exactly two embedded files.
        doc.AddAttachment("factur-x.xml", "text/xml", "Factur-X Rechnungsdaten", "Alternative",
                          TBytes(kCii, kCii + sizeof kCii - 1));
        doc.AddAttachment("Lieferschein.txt", "text/plain", "Lieferschein", "Supplement", TBytes(300, 'L'));
        doc.SaveToFile(path.string());
        Names[family] = {regular->Primary().Name(), bold->Primary().Name()};
        return path;
    }

    static inline std::map<std::string, std::vector<std::string>> Names;

    // The test is skipped only when neither the family nor Liberation Sans can be found. The
    // static map builds each family's document once per process, and all three tests check that
    // same file.
    void SetUp() override
    {
        const std::string& family = GetParam();
        if (FindFontFile(family, false).empty() && FindFontFile("Liberation Sans", false).empty())
            GTEST_SKIP() << family << " (or Liberation Sans in its place) is not installed";
        static std::map<std::string, fs::path> written;
        if (!written.contains(family))
            written[family] = WriteDocument(family);
        Path = written[family];
    }

    // Returns an empty string when the program is absent. Otherwise it expects exit code 0.
    static std::string Tool(const std::vector<std::string>& argv)
    {
        if (!programAvailable(argv[0]))
            return "";
        const ProcessResult result = runProcess(argv);
        EXPECT_EQ(result.exitCode, 0) << argv[0] << ": " << result.output;
        return result.output;
    }

    fs::path Path;
};

// The lint is a Python script from the shared test folder. Its exit code alone decides the result.
TEST_P(PdfConformance, PassesThePdfaAndFacturXLint)
{
    REQUIRE_SHARED_DIR();
    const fs::path lint = testpaths::sharedDir() / "tools" / "pdfa-lint";
    const ProcessResult result = runProcess({"/usr/bin/python3", lint.string(), Path.string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_P(PdfConformance, PassesQpdfCheck)
{
    if (!programAvailable("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    const std::string output = Tool({"qpdf", "--check", Path.string()});
    EXPECT_NE(output.find("No syntax or stream encoding errors found"), std::string::npos) << output;
}

TEST_P(PdfConformance, PopplerSeesEmbeddedFontsFilesAndText)
{
    if (!programAvailable("pdffonts"))
        GTEST_SKIP() << "poppler-utils is not installed";
    // Subsets named "ABCDEF+" and the PostScript name of what is embedded, embedded, with a
    // text extraction map: every row reads "CID TrueType Identity-H yes yes yes".
    const std::string fonts = Tool({"pdffonts", Path.string()});
    // A recorded name preceded by "+" and followed by a blank is the subset form "ABCDEF+Name".
    for (const std::string& name : Names[GetParam()])
        EXPECT_NE(fonts.find("+" + name + " "), std::string::npos) << name << "\n" << fonts;
    int rows = 0;
    // Counts every CID TrueType row and checks the three flags in that row.
    for (std::size_t pos = fonts.find("CID TrueType"); pos != std::string::npos;
         pos = fonts.find("CID TrueType", pos + 1)) {
        ++rows;
        // Skips the 10 characters of "Identity-H" and the blanks after them, landing on the
        // embedded, subset and unicode columns.
        const std::size_t flags = fonts.find_first_not_of(' ', fonts.find("Identity-H", pos) + 10);
        EXPECT_EQ(fonts.substr(flags, 11), "yes yes yes") << fonts;
    }
    // At least two rows are expected, one each for the regular and the bold face. No simple
    // WinAnsi font may appear.
    EXPECT_GE(rows, 2) << fonts;
    EXPECT_EQ(fonts.find("WinAnsi"), std::string::npos) << fonts;

    const std::string files = Tool({"pdfdetach", "-list", Path.string()});
    EXPECT_NE(files.find("2 embedded files"), std::string::npos) << files;
    // pdfdetach must list the attachments in exactly this order.
    EXPECT_NE(files.find("1: Lieferschein.txt\n2: factur-x.xml"), std::string::npos) << files;

    const std::string text = Tool({"pdftotext", "-layout", Path.string(), "-"});
    for (const char* expected : {"Rechnung Seite 1", "Rechnung Seite 3", "Größe „Übermaß“ (netto) kostet 1.234,50 €",
                                 "\"Zitat\" \\ Ende", "Summe: 99,00 €", "Zeilenumbruch", "Fußzeile nachträglich"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The -raw mode keeps each foreign text in one piece. A '?' anywhere in the output would mean
    // a character was lost, and none of the texts contains one.
    const std::string raw = Tool({"pdftotext", "-raw", Path.string(), "-"});
    for (const char* expected : kForeignTexts)
        EXPECT_NE(raw.find(expected), std::string::npos) << expected << "\n" << raw;
    EXPECT_EQ(raw.find('?'), std::string::npos) << raw;
}

INSTANTIATE_TEST_SUITE_P(Families, PdfConformance, testing::Values("DejaVu Sans", "Arial"),
                         [](const testing::TestParamInfo<std::string>& info) { return BaseFontOf(info.param); });

// Writes a grey JPEG, a colour JPEG and a PNG with alpha. The page must pass qpdf and the lint
// without the Factur-X checks.
TEST(PdfImageConformance, APageWithImagesPassesQpdfAndTheLint)
{
    const fs::path dir = testpaths::outputDir("pdf");
    // There are 32 × 16 = 512 pixels. Grey values i * 7 wrap around at 256, and the alpha ramp i %
    // 256 runs twice across the image.
    std::vector<unsigned char> grey(32 * 16), rgb(32 * 16 * 3), rgba(32 * 16 * 4);
    for (std::size_t i = 0; i < grey.size(); ++i) {
        grey[i] = static_cast<unsigned char>(i * 7);
        rgb[3 * i] = static_cast<unsigned char>(i);
        rgb[3 * i + 1] = 200;
        rgb[3 * i + 2] = static_cast<unsigned char>(255 - i);
        rgba[4 * i] = 20;
        rgba[4 * i + 1] = 120;
        rgba[4 * i + 2] = 220;
        rgba[4 * i + 3] = static_cast<unsigned char>(i % 256);
    }
    WriteBytes(dir / "grey.jpg", MakeJpeg(32, 16, 1, grey));
    WriteBytes(dir / "colour.jpg", MakeJpeg(32, 16, 3, rgb));
    WriteBytes(dir / "logo.png", MakePng(32, 16, rgba));

    TPdfDocument doc;
    doc.NewPage();
    doc.DrawImage(doc.AddImageFile((dir / "grey.jpg").string()), 20, 20, 40, 20);
    doc.DrawImage(doc.AddImageFile((dir / "colour.jpg").string()), 70, 20, 40, 20);
    doc.DrawImage(doc.AddImageFile((dir / "logo.png").string()), 120, 20, 40, 20);
    doc.NewPage();
    doc.DrawImage(doc.AddImageFile((dir / "LOGO.PNG").string()), 20, 20, 80, 40);
    const fs::path path = dir / "images.pdf";
    doc.SaveToFile(path.string());

    if (programAvailable("qpdf")) {
        const ProcessResult check = runProcess({"qpdf", "--check", path.string()});
        EXPECT_EQ(check.exitCode, 0) << check.output;
    }
    REQUIRE_SHARED_DIR();
    const fs::path lint = testpaths::sharedDir() / "tools" / "pdfa-lint";
    // --no-fx because this document carries no Factur-X attachment.
    const ProcessResult result = runProcess({"/usr/bin/python3", lint.string(), "--no-fx", path.string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

}  // namespace
