#include <algorithm>
#include <optional>

#include "render/InvoiceBlocks.h"
#include "render/girocode/GiroCode.h"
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

// The code in the right column, its modules' top level with the first payment row's capitals
// and their right edge on the right margin. The caption stands left of the code on the level
// of its last module row, or under the payment rows where these reach further down, so it
// never enters the quiet zone. Returns the position below the code and the caption.
double DrawCodeBeside(TPageFrame& frame, const TQrMatrix& code, double firstRowBaseline, double rowsEnd)
{
    const double side = std::min(kLargestSide, (code.Size() + 2 * kQrQuietZone) * kModuleSide);
    const double quietZone = kQrQuietZone * QrModuleSize(code, side);
    const double left = kRightEdge + quietZone - side;
    const double top = firstRowBaseline - kCapHeight - quietZone;
    frame.Fill(0, 0, 0);
    for (const TPageRectMm& r : QrPageRects(code, left, top, side))
        frame.FillRect(r.X, r.Y, r.W, r.H);

    const double captionBaseline = std::max(top + side - quietZone, rowsEnd);
    frame.UseFont(false, kCaptionSize);
    frame.InkMuted();
    frame.TextRight(kValuesEnd, captionBaseline, kCaption);
    frame.InkText();
    return std::max({rowsEnd, top + side, captionBaseline + TPageFrame::LineHeight(kCaptionSize)});
}

}  // namespace

void DrawPaymentBlock(TPageFrame& frame, const TXInvoice& inv, bool giroCode)
{
    const std::optional<TQrMatrix> code = giroCode ? GiroCodeFor(inv) : std::nullopt;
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
