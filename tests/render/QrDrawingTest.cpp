#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "PageReader.h"
#include "QrScan.h"
#include "SharedPaths.h"
#include "pdf/PdfDocument.h"
#include "render/InvoicePdf.h"
#include "render/girocode/QrDrawing.h"
#include "render/girocode/QrMatrix.h"

namespace {

TQrMatrix FromRows(const std::vector<std::string>& rows)
{
    std::vector<bool> dark;
    for (const std::string& row : rows)
        for (char c : row)
            dark.push_back(c == '#');
    return TQrMatrix(static_cast<int>(rows.size()), std::move(dark));
}

// The code's rectangles filled in black, as the payment block draws them.
void DrawQrCode(TPdfDocument& doc, const TQrMatrix& matrix, double x, double y, double size)
{
    doc.SetColor(0, 0, 0);
    for (const TPageRectMm& r : QrPageRects(matrix, x, y, size))
        doc.FillRect(r.X, r.Y, r.W, r.H);
}

// How often each module is covered by the rectangles.
std::vector<int> Coverage(const std::vector<TModuleRect>& rects, int size)
{
    std::vector<int> covered(static_cast<size_t>(size) * size);
    for (const TModuleRect& r : rects)
        for (int row = r.Row; row < r.Row + r.Height; ++row)
            for (int column = r.Column; column < r.Column + r.Width; ++column)
                ++covered[static_cast<size_t>(row) * size + column];
    return covered;
}

TEST(QrModuleRects, RunsOfARowAndTheSameRunsBelowBecomeOneRectangle)
{
    const TQrMatrix m = FromRows({
        "##.#",
        "##..",
        "#..#",
        "####",
    });
    EXPECT_EQ(QrModuleRects(m), (std::vector<TModuleRect>{
                                    {3, 0, 1, 1},  // ends where the row below has no dark module there
                                    {0, 0, 2, 2},  // two rows of the same run
                                    {0, 2, 1, 1},
                                    {3, 2, 1, 1},
                                    {0, 3, 4, 1},  // the last row closes at the end
                                }));
}

TEST(QrModuleRects, CoverEveryDarkModuleOfARealCodeOnceAndNoLightOne)
{
    const std::optional<TQrMatrix> m =
        EncodeQrBytes("BCD\n002\n1\nSCT\n\nMüller & Söhne\nDE89370400440532013000\nEUR1.00");
    ASSERT_TRUE(m);
    const std::vector<TModuleRect> rects = QrModuleRects(*m);
    const std::vector<int> covered = Coverage(rects, m->Size());
    size_t darkCount = 0;
    for (int row = 0; row < m->Size(); ++row)
        for (int column = 0; column < m->Size(); ++column) {
            darkCount += m->IsDark(row, column);
            ASSERT_EQ(covered[static_cast<size_t>(row) * m->Size() + column], m->IsDark(row, column) ? 1 : 0)
                << "row " << row << ", column " << column;
        }
    // Merging is what keeps the page content small: far fewer rectangles than dark modules.
    EXPECT_LT(rects.size() * 2, darkCount);
}

TEST(QrMatrix, EncodesUpToTheLargestPaymentTextAndRefusesWhatNoSymbolHolds)
{
    const std::optional<TQrMatrix> small = EncodeQrBytes("BCD");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->Size(), 21);  // version 1
    // Row and column order: three finder patterns with dark corners and a light separator.
    EXPECT_TRUE(small->IsDark(0, 0));
    EXPECT_TRUE(small->IsDark(0, 20));
    EXPECT_TRUE(small->IsDark(20, 0));
    EXPECT_FALSE(small->IsDark(7, 7));
    EXPECT_FALSE(small->IsDark(7, 13));

    const std::optional<TQrMatrix> largest = EncodeQrBytes(std::string(331, 'x'));
    ASSERT_TRUE(largest);
    EXPECT_LE(largest->Size(), 77);  // at most version 15 at level M

    EXPECT_FALSE(EncodeQrBytes(""));
    EXPECT_FALSE(EncodeQrBytes(std::string(3000, 'x')));
}

TEST(DrawQrCode, BlackModulesInsideTheQuietZoneOfTheGivenSquare)
{
    const std::optional<TQrMatrix> m = EncodeQrBytes("BCD\n002\n1\nSCT");
    ASSERT_TRUE(m);
    TPdfDocument doc;
    doc.NewPage();
    const double x = 150, y = 200, size = 29;  // version 1: 21 + 8 modules of 1 mm
    DrawQrCode(doc, *m, x, y, size);
    const TPageDrawing page = ReadPage(doc, 0);
    ASSERT_EQ(page.Rects.size(), QrModuleRects(*m).size());
    double left = 1e9, top = 1e9, right = 0, bottom = 0;
    for (const TPageRect& r : page.Rects) {
        EXPECT_EQ(r.Color, (TRgb{0, 0, 0}));
        EXPECT_NEAR(r.W, std::round(r.W), 0.01) << "modules of 1 mm";
        EXPECT_NEAR(r.H, std::round(r.H), 0.01) << "modules of 1 mm";
        left = std::min(left, r.X);
        top = std::min(top, r.Y);
        right = std::max(right, r.X + r.W);
        bottom = std::max(bottom, r.Y + r.H);
    }
    EXPECT_NEAR(left, x + 4, 0.01);
    EXPECT_NEAR(top, y + 4, 0.01);
    EXPECT_NEAR(right, x + size - 4, 0.01);
    EXPECT_NEAR(bottom, y + size - 4, 0.01);
}

TEST(DrawQrCode, ADecoderReadsTheBytesBackFromThePrintedPage)
{
    if (!QrScanToolsAvailable())
        GTEST_SKIP() << "pdftoppm or zbarimg not installed";
    // UTF-8 umlauts and line breaks must come back byte for byte; 331 bytes need the
    // smallest modules a payment code gets.
    const std::string shortText = "BCD\n002\n1\nSCT\n\nBäckerei Groß\nDE89370400440532013000\nEUR1.00";
    const std::string longText = shortText + "\n\n\n" + std::string(331 - shortText.size() - 3, 'x');
    for (const std::string& text : {shortText, longText}) {
        const std::optional<TQrMatrix> m = EncodeQrBytes(text);
        ASSERT_TRUE(m);
        TPdfDocument doc;
        doc.NewPage();
        DrawQrCode(doc, *m, 160, 20, 32);
        // Each locale's run of this test has files of its own; ctest runs them side by side.
        const char* locale = std::getenv("LC_ALL");
        const auto pdf = testpaths::outputDir("render-qr") /
                         ("drawn-" + std::to_string(text.size()) + "-" + (locale ? locale : "default") + ".pdf");
        doc.SaveToFile(pdf.string());
        EXPECT_EQ(ScanQrCode(pdf), text);
    }
}

}  // namespace
