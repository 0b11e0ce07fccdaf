#include <algorithm>
#include <optional>

#include "render/GiroCodeBlock.h"
#include "render/InvoiceBlocks.h"

namespace {

// The column ends short of the amount-due box, which starts at 106 mm.
constexpr double kColumnRight = 103;
// Room for the longest payment label before the values, in a font of Arial's widths; a wider
// font moves the values right rather than cut the label.
constexpr double kColumnValueX = 52;
const char* const kLongestLabel = "Zahlungsbedingungen";
// Beside the totals the section may reach this far below them; a longer one reads better at
// full width below than as a narrow column with an empty space to its right, unless it is what
// keeps the invoice on one page.
constexpr double kMostBelowTotals = 16;
// Below the column's last row, so that a note after it is not read as one more payment row.
constexpr double kGapBelowColumn = 2;
// Between the amount-due box and the quiet zone of the payment code under it.
constexpr double kGapAboveCode = 1;

}  // namespace

TPaymentBeside DrawTotalsWithPaymentBeside(TPageFrame& frame, const TXInvoice& inv,
                                           const std::optional<TQrMatrix>& code, double closingHeight)
{
    // The heading's baseline is level with the first totals row's.
    const double headingShift = 1 - kSectionGap;
    frame.UseFont(false, 8.5);
    const double valueX = std::max(kColumnValueX, kLeftEdge + frame.TextWidth(kLongestLabel) + 2.2);
    const auto column = [&inv, headingShift, valueX](TPageFrame& f) {
        f.MoveDown(headingShift);
        f.InColumn(kColumnRight, valueX, [&inv](TPageFrame& g) { DrawPayment(g, inv); });
        f.MoveDown(kGapBelowColumn);
    };
    // The code goes under the amount due it pays, in the right column beside the payment rows.
    const auto totals = [&code, &inv](TPageFrame& f) {
        const double dueBoxBottom = DrawTotalRows(f, inv);
        if (code)
            f.MoveTo(std::max(f.Y(), DrawGiroCodeUnderTotals(f, *code, dueBoxBottom + kGapAboveCode)));
    };
    const double right = frame.Measure(totals);
    const double payment = frame.Measure(column);
    const double beside = std::max(right, payment);
    if (beside > frame.Remaining() + 1e-7)
        return {};
    const double vatNotes = frame.Measure([&inv](TPageFrame& f) { DrawVatNotes(f, inv); });
    if (payment > right + kMostBelowTotals) {
        const double below = frame.Measure([&inv, &code](TPageFrame& f) {
            DrawTotals(f, inv);
            DrawPaymentBlock(f, inv, code);
        });
        if (below + closingHeight <= frame.Remaining() + 1e-7 ||
            beside + vatNotes + closingHeight > frame.Remaining() + 1e-7)
            return {};
    }

    const double top = frame.Y();
    totals(frame);
    const double rightEnd = frame.Y();
    frame.MoveTo(top);
    column(frame);
    const double columnEnd = frame.Y();
    frame.MoveTo(std::max(rightEnd, columnEnd));
    TPaymentBeside drawn{true, std::nullopt};
    // The VAT notes belong right under the totals; with them there, nothing else comes first. A
    // section in the hole opens with its heading's own gap, so the gap kept for a note is not needed.
    if (code && columnEnd < rightEnd && vatNotes == 0)
        drawn.Hole = TColumnHole{columnEnd - kGapBelowColumn, rightEnd, kColumnRight, valueX};
    DrawVatNotes(frame, inv);
    return drawn;
}
