#include <algorithm>
#include <optional>

#include "render/GiroCodeBlock.h"
#include "render/InvoiceBlocks.h"
#include "render/girocode/QrDrawing.h"

namespace {

// Modules of 0,55 mm, which phone cameras read from a printout, make the usual code about 2 cm
// wide; the longest payment texts keep the square, quiet zone included, at 32 mm with modules
// of still more than 0,4 mm.
constexpr double kModuleSide = 0.55;
constexpr double kLargestSide = 32;
constexpr double kCaptionSize = 7;
// The payment values and the caption end this far left of the largest code's square, so the
// value column is the same whatever the code's size.
constexpr double kGapBesideCode = 4;
constexpr double kValuesEnd = kRightEdge - kLargestSide - kGapBesideCode;
// From a row's baseline up to the top of its capitals at 8.5 pt.
constexpr double kCapHeight = 2.2;

const char* const kCaption = "GiroCode \u2013 mit der Banking-App scannen";

double SquareSide(const TQrMatrix& code)
{
    return std::min(kLargestSide, (code.Size() + 2 * kQrQuietZone) * kModuleSide);
}

double QuietZone(const TQrMatrix& code)
{
    return kQrQuietZone * QrModuleSize(code, SquareSide(code));
}

// Draws the code with its square's top (quiet zone included) at `top` and its modules' right
// edge on the right margin; the caption ends at captionRight, on the level of the code's last
// module row or at captionFloor where that is lower. Returns the position below code and caption.
double DrawGiroCode(TPageFrame& frame, const TQrMatrix& code, double top, double captionFloor, double captionRight)
{
    const double side = SquareSide(code);
    const double quietZone = QuietZone(code);
    const double left = kRightEdge + quietZone - side;
    frame.Fill(0, 0, 0);
    // The layout measures this block in several forms; the modules take no height of their own.
    if (!frame.Measuring())
        for (const TPageRectMm& r : QrPageRects(code, left, top, side))
            frame.FillRect(r.X, r.Y, r.W, r.H);

    const double captionBaseline = std::max(top + side - quietZone, captionFloor);
    frame.UseFont(false, kCaptionSize);
    frame.InkMuted();
    frame.TextRight(captionRight, captionBaseline, kCaption);
    frame.InkText();
    return std::max(top + side, captionBaseline + TPageFrame::LineHeight(kCaptionSize));
}

// The code beside the payment rows, its modules' top level with the first row's capitals; the
// caption ends where the values do and goes under the rows where these reach further down than
// the code, so it never enters the quiet zone.
double DrawCodeBeside(TPageFrame& frame, const TQrMatrix& code, double firstRowBaseline, double rowsEnd)
{
    return std::max(rowsEnd,
                    DrawGiroCode(frame, code, firstRowBaseline - kCapHeight - QuietZone(code), rowsEnd, kValuesEnd));
}

}  // namespace

double DrawGiroCodeUnderTotals(TPageFrame& frame, const TQrMatrix& code, double top)
{
    // In the totals column the caption stands close left of the code, clear of the payment rows
    // left of that column whatever the font.
    const double squareLeft = kRightEdge + QuietZone(code) - SquareSide(code);
    return DrawGiroCode(frame, code, top, 0, squareLeft - 1);
}

void DrawPaymentBlock(TPageFrame& frame, const TXInvoice& inv, const std::optional<TQrMatrix>& code)
{
    const auto rows = [&inv](TPageFrame& f) { DrawPayment(f, inv); };
    if (!code) {
        frame.DrawKept(rows);
        return;
    }
    const auto rowsBesideCode = [&code, &rows](TPageFrame& f) {
        const double top = f.Y();
        const int page = f.PageCount() - 1;
        f.WithValueWidth(kValuesEnd - kValueX, rows);
        const int lastPage = f.PageCount() - 1;
        if (lastPage == page) {
            f.MoveTo(DrawCodeBeside(f, *code, top + kSectionHeading, f.Y()));
            return;
        }
        // Rows longer than a page have broken it; the code stays beside the first of them.
        f.SelectPage(page);
        DrawCodeBeside(f, *code, top + kSectionHeading, top + kSectionHeading);
        f.SelectPage(lastPage);
    };
    // The heading, the rows and the code beside them are one unit: the code cannot be split and
    // belongs to the rows it pays.
    frame.EnsureSpace(frame.Measure(rowsBesideCode));
    rowsBesideCode(frame);
}
