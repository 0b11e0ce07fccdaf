#include <algorithm>

#include "render/InvoiceBlocks.h"
#include "render/girocode/GiroCode.h"

namespace {

// The column ends short of the amount-due box, which starts at 106 mm.
constexpr double kColumnRight = 103;
// Room for the longest payment label ("Zahlungsbedingungen") before the values.
constexpr double kColumnValueX = 52;
// Beside the totals the section may reach this far below them; a longer one reads better at
// full width below than as a narrow column with an empty space to its right.
constexpr double kMostBelowTotals = 16;
// Below the column's last row, so that a note after it is not read as one more payment row.
constexpr double kGapBelowColumn = 2;

}  // namespace

bool DrawTotalsWithPaymentBeside(TPageFrame& frame, const TXInvoice& inv, bool giroCode)
{
    // The payment QR code needs the right column, where the totals stand.
    if (giroCode && GiroCodeFor(inv))
        return false;
    // The heading's baseline is level with the first totals row's.
    const double headingShift = 1 - kSectionGap;
    const auto column = [&inv, headingShift](TPageFrame& f) {
        f.MoveDown(headingShift);
        f.InColumn(kColumnRight, kColumnValueX, [&inv](TPageFrame& g) { DrawPayment(g, inv); });
        f.MoveDown(kGapBelowColumn);
    };
    const double totals = TotalsHeight(frame, inv);
    const double payment = frame.Measure(column);
    if (payment > totals + kMostBelowTotals || std::max(totals, payment) > frame.Remaining() + 1e-7)
        return false;

    const double top = frame.Y();
    DrawTotalRows(frame, inv);
    const double totalsEnd = frame.Y();
    frame.MoveTo(top);
    column(frame);
    frame.MoveTo(std::max(totalsEnd, frame.Y()));
    DrawVatNotes(frame, inv);
    return true;
}
