#include <optional>

#include "render/InvoiceBlocks.h"
#include "render/girocode/GiroCode.h"
#include "render/girocode/QrDrawing.h"

namespace {

// Side of the code with its quiet zone: modules of at least 0,4 mm even for the longest
// payment text, which phone cameras read from a printout.
constexpr double kGiroCodeSide = 32;

}  // namespace

void DrawGiroCode(TPageFrame& frame, const TXInvoice& inv)
{
    const std::optional<TQrMatrix> code = GiroCodeFor(inv);
    if (!code)
        return;
    // The square starts just below the last payment row; its quiet zone reaches into the left
    // margin, so the modules line up with the labels, and the caption stays clear of it.
    const double quietZone = kQrQuietZone * QrModuleSize(*code, kGiroCodeSide);
    frame.EnsureSpace(kGiroCodeSide + 0.5);
    const double top = frame.Y() - 1.5;
    frame.Fill(0, 0, 0);
    for (const TPageRectMm& r : QrPageRects(*code, kLeftEdge - quietZone, top, kGiroCodeSide))
        frame.FillRect(r.X, r.Y, r.W, r.H);
    const double captionBaseline = top + kGiroCodeSide + 2;
    frame.UseFont(false, 7.5);
    frame.InkMuted();
    frame.Text(kLeftEdge, captionBaseline, "GiroCode \u2013 mit der Banking-App scannen");
    frame.InkText();
    frame.MoveTo(captionBaseline + TPageFrame::LineHeight(8.5));
}
