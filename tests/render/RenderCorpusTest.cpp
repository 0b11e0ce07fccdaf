/*
 * Renders every XML invoice under the shared corpus directory once in the suite setup and keeps,
 * for each one, the paths, the loaded invoice, any exception text and the renderer's notes, sorted
 * by source path. The tests then read that shared list: no file may fail, a PDF/A lint script and
 * qpdf must accept the output, and the text pdftotext extracts must show number, parties, amount
 * due, line names and VAT rates. A final test lays each invoice out again with Arial and checks
 * text geometry against the margins, against each other and against the payment code's square.
 * Setup does nothing without the shared directory, and each test guards itself with
 * REQUIRE_SHARED_DIR; tests needing an external program are skipped when it is missing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "RunProcess.h"
#include "SharedPaths.h"
#include "ciiwriter/CiiWriter.h"
#include "ciiwriter/FacturXGuideline.h"
#include "model/InvoiceLoader.h"
#include "base/Utf8.h"
#include "base/GermanFormat.h"
#include "PageReader.h"
#include "render/InvoicePdf.h"
#include "render/Renderer.h"

namespace fs = std::filesystem;

namespace {

// Error stays empty on success; Inv is left null when LoadInvoice throws, so tests only
// dereference it for entries without an error.
struct TRendered {
    fs::path Xml;
    fs::path Pdf;
    std::unique_ptr<TXInvoice> Inv;
    std::string Error;
    std::vector<std::string> Notes;
};

// A text as pdftotext gives it back: whitespace collapsed.
std::string Printable(const std::string& text)
{
    std::string result;
    // Starting as blank drops leading whitespace; the loop below drops the one trailing space that
    // can remain.
    bool blank = true;
    for (char32_t c : Utf8ToCodePoints(text)) {
        // Code points up to 0x20 and the no-break space count as whitespace; e.g. " a \t\nb "
        // becomes "a b".
        const bool space = c <= 0x20 || c == 0xA0;
        if (space) {
            if (!blank)
                result += ' ';
            blank = true;
            continue;
        }
        blank = false;
        result += CodePointToUtf8(c);
    }
    while (!result.empty() && result.back() == ' ')
        result.pop_back();
    return result;
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// True when the words of `expected` appear in `text` in their order.
bool ShowsWordsInOrder(const std::string& text, const std::string& expected)
{
    // Words are found as substrings and the next search starts one past the previous hit, so "12"
    // is found inside "123" and words may share characters.
    size_t from = 0;
    for (const std::string& word : Words(Printable(expected))) {
        const size_t found = text.find(word, from);
        if (found == std::string::npos)
            return false;
        from = found + 1;
    }
    return true;
}

class RenderCorpus : public testing::Test {
protected:
    // Rendering happens once for the whole suite; each test only inspects the stored results.
    static void SetUpTestSuite()
    {
        if (testpaths::sharedDir().empty())
            return;
        const fs::path outDir = testpaths::outputDir("render-corpus");
        const auto start = std::chrono::steady_clock::now();
        for (const auto& entry : fs::recursive_directory_iterator(testpaths::sharedDir() / "corpus" / "xml")) {
            if (entry.path().extension() != ".xml")
                continue;
            TRendered r;
            r.Xml = entry.path();
            // Subdirectories are flattened into the file name, e.g. "de/a.xml" becomes "de_a.pdf".
            fs::path relative = fs::relative(entry.path(), testpaths::sharedDir() / "corpus" / "xml");
            std::string name = relative.replace_extension(".pdf").string();
            std::replace(name.begin(), name.end(), '/', '_');
            r.Pdf = outDir / name;
            try {
                r.Inv = LoadInvoice(r.Xml.string());
                // CII input supplies its own source for embedding; other syntaxes get CII built
                // from the loaded invoice.
                const TBytes cii = r.Inv->Syntax == TXSyntax::sxCII ? EmbeddedCiiSource(*r.Inv) : BuildCiiXml(*r.Inv);
                TPdfOptions options;
                options.EmbedOriginal = true;
                options.SourceName = r.Xml.filename().string();
                r.Notes = RenderInvoicePdf(*r.Inv, cii, r.Pdf.string(), options);
            } catch (const std::exception& e) {
                r.Error = e.what();
            }
            Rendered().push_back(std::move(r));
        }
        // Sorting by path keeps the order stable, since directory iteration order is unspecified.
        std::sort(Rendered().begin(), Rendered().end(),
                  [](const TRendered& a, const TRendered& b) { return a.Xml < b.Xml; });
        Seconds() = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    static std::vector<TRendered>& Rendered()
    {
        // Function-local statics hold the results between the static setup and the tests.
        static std::vector<TRendered> rendered;
        return rendered;
    }

    static double& Seconds()
    {
        static double seconds = 0;
        return seconds;
    }
};

TEST_F(RenderCorpus, EveryInvoiceRendersWithoutError)
{
    REQUIRE_SHARED_DIR();
    // Guards against a mostly empty corpus passing every loop trivially.
    ASSERT_GT(Rendered().size(), 100u);
    for (const TRendered& r : Rendered())
        EXPECT_EQ(r.Error, "") << r.Xml;
    std::cout << Rendered().size() << " invoices rendered in " << Seconds() << " s\n";
}

TEST_F(RenderCorpus, PdfaLintAcceptsEveryFile)
{
    REQUIRE_SHARED_DIR();
    // All successfully rendered files go to the lint script in one call; only its exit code and
    // output are checked.
    std::vector<std::string> argv{"/usr/bin/python3", (testpaths::sharedDir() / "tools" / "pdfa-lint").string()};
    for (const TRendered& r : Rendered())
        if (r.Error.empty())
            argv.push_back(r.Pdf.string());
    const ProcessResult result = runProcess(argv);
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_F(RenderCorpus, QpdfFindsNoStructuralFault)
{
    REQUIRE_SHARED_DIR();
    if (!programAvailable("qpdf"))
        GTEST_SKIP() << "qpdf not installed";
    for (const TRendered& r : Rendered()) {
        if (!r.Error.empty())
            continue;
        const ProcessResult result = runProcess({"qpdf", "--check", r.Pdf.string()});
        EXPECT_EQ(result.exitCode, 0) << r.Pdf << "\n" << result.output;
    }
}

TEST_F(RenderCorpus, TheTextShowsNumberPartiesAmountLinesAndRates)
{
    REQUIRE_SHARED_DIR();
    if (!programAvailable("pdftotext"))
        GTEST_SKIP() << "pdftotext not installed";
    for (const TRendered& r : Rendered()) {
        if (!r.Error.empty())
            continue;
        const ProcessResult extracted = runProcess({"pdftotext", "-enc", "UTF-8", r.Pdf.string(), "-"});
        ASSERT_EQ(extracted.exitCode, 0) << r.Pdf;
        // Extracted text is normalised the same way as the expected words.
        const std::string text = Printable(extracted.output);
        const TXInvoice& inv = *r.Inv;
        // The amount due is printed without sign; its label says who pays whom.
        std::vector<std::string> expected{inv.Number, PartyDisplayName(inv.Seller), PartyDisplayName(inv.Buyer),
                                          GermanAmount(std::fabs(inv.DuePayable)) + " " + inv.Currency};
        for (const TXLine& line : inv.Lines)
            expected.push_back(line.Name.empty() ? "(ohne Bezeichnung)" : line.Name);
        // Rates are expected only where a rate exists and the category is not "O".
        for (const TXVat& vat : inv.Vats)
            if (vat.HasRate && vat.Category != "O")
                expected.push_back(GermanPercent(vat.Rate));
        for (const std::string& e : expected)
            EXPECT_TRUE(ShowsWordsInOrder(text, e)) << r.Pdf << " lacks \"" << e << "\"";
        // Every character is drawn as it is: a "?" only where the source has one, a placeholder
        // only for characters the result reports as missing from every installed font.
        if (text.find('?') != std::string::npos)
            EXPECT_NE(std::string(inv.RawXml.begin(), inv.RawXml.end()).find('?', 5), std::string::npos) << r.Pdf;
        // A replacement character is acceptable only when the renderer returned notes.
        if (text.find("\uFFFD") != std::string::npos)
            EXPECT_FALSE(r.Notes.empty()) << r.Pdf;
    }
}

// The square of a payment code on the page, its quiet zone included: the black modules (no
// other drawing is pure black) widened by four of the smallest modules; none when there are none.
std::optional<TPageRect> PaymentCodeArea(const TPageDrawing& page)
{
    // The smallest side of any black rectangle is taken as one module; e.g. modules spanning 154
    // to 179 with a 1 mm module give an area from 150 to 183.
    std::optional<TPageRect> area;
    double module = 1e9;
    for (const TPageRect& r : page.Rects) {
        if (r.Color != TRgb{0, 0, 0})
            continue;
        module = std::min({module, r.W, r.H});
        if (!area) {
            area = r;
            continue;
        }
        const double right = std::max(area->X + area->W, r.X + r.W), bottom = std::max(area->Y + area->H, r.Y + r.H);
        area->X = std::min(area->X, r.X);
        area->Y = std::min(area->Y, r.Y);
        area->W = right - area->X;
        area->H = bottom - area->Y;
    }
    if (area)
        *area = {area->X - 4 * module, area->Y - 4 * module, area->W + 8 * module, area->H + 8 * module};
    return area;
}

// Lays every corpus invoice out again and checks that every text stays between the margins,
// that no two texts on a page cover each other (same line band, overlapping extent), and
// that no text reaches into the payment code or its quiet zone.
TEST_F(RenderCorpus, TextsStayInsideTheMarginsAndApart)
{
    REQUIRE_SHARED_DIR();
    // The faces in the renderer's order: "F1" regular, "F2" bold.
    TPdfDocument measure;
    // Measuring with the same faces as the renderer lets each text's width be recomputed from its
    // font name and size.
    TPdfFont* regular = measure.AddFont("Arial", false);
    TPdfFont* bold = measure.AddFont("Arial", true);
    int pagesWithCode = 0;
    for (const TRendered& r : Rendered()) {
        if (!r.Error.empty())
            continue;
        TRenderer renderer(*r.Inv, "Arial");
        renderer.DrawPages();
        TPdfDocument& doc = renderer.Document();
        for (int p = 0; p < doc.PageCount(); ++p) {
            const TPageDrawing page = ReadPage(doc, p);
            std::vector<double> widths;
            for (const TPageText& t : page.Texts) {
                // Widths are computed once per text and reused by all three checks.
                measure.SetFont(t.Font == "F2" ? bold : regular, t.Size);
                widths.push_back(measure.TextWidth(t.Text));
            }
            for (size_t i = 0; i < page.Texts.size(); ++i) {
                // Every text must start at 20 or later and end by 190, with 0.01 slack for
                // rounding.
                EXPECT_TRUE(page.Texts[i].X >= 19.99 && page.Texts[i].X + widths[i] <= 190.01)
                    << r.Xml.filename() << " page " << p + 1 << ": \"" << page.Texts[i].Text << "\" leaves the margins";
            }
            if (const std::optional<TPageRect> code = PaymentCodeArea(page)) {
                ++pagesWithCode;
                for (size_t i = 0; i < page.Texts.size(); ++i) {
                    const TPageText& t = page.Texts[i];
                    // Point size converted to millimetres; 8.5 pt is about 3.0 mm.
                    const double em = t.Size * 25.4 / 72;  // ascenders reach 0.72 em up, descenders 0.21 em down
                    // Boxes overlap only if they overlap on both axes; the text box runs from its
                    // ascender height above the baseline to its descender depth below it.
                    const bool crosses = t.X < code->X + code->W && code->X < t.X + widths[i] &&
                                         t.Y - 0.72 * em < code->Y + code->H && code->Y < t.Y + 0.21 * em;
                    EXPECT_FALSE(crosses) << r.Xml.filename() << " page " << p + 1 << ": \"" << t.Text
                                          << "\" reaches into the payment code";
                }
            }
            for (size_t i = 0; i < page.Texts.size(); ++i)
                for (size_t j = i + 1; j < page.Texts.size(); ++j) {
                    const TPageText& a = page.Texts[i];
                    const TPageText& b = page.Texts[j];
                    // Two baselines closer than 0.7 em of the smaller size count as one line, e.g.
                    // 2.1 mm for 8.5 pt.
                    const double band = std::min(a.Size, b.Size) * 25.4 / 72 * 0.7;
                    const bool sameBand = std::abs(a.Y - b.Y) < band;
                    // 0.1 mm of overlap is tolerated so texts that merely touch do not fail.
                    const bool crosses = a.X < b.X + widths[j] - 0.1 && b.X < a.X + widths[i] - 0.1;
                    EXPECT_FALSE(sameBand && crosses)
                        << r.Xml.filename() << " page " << p + 1 << ": \"" << a.Text << "\" and \"" << b.Text << "\"";
                }
        }
    }
    // Proves the code-overlap check ran on at least one page.
    EXPECT_GT(pagesWithCode, 0) << "no corpus invoice got a payment code, so none was checked";
}

}  // namespace
