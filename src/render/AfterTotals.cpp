#include <iterator>

#include "render/InvoiceBlocks.h"

namespace {

// Which of the sections after the payment are set compactly.
struct TClosingForm {
    bool CompactDetails = false;
    bool CompactDocuments = false;
    bool CompactElectronic = false;
    // All three compact, two short ones side by side where that saves height.
    bool SideBySide = false;
};

// From the usual form to the most compact one; the electronic-invoice block, the most technical,
// is the first to be set small, the supporting documents the last.
constexpr TClosingForm kForms[] = {
    {false, false, false},
    {false, false, true},
    {true, false, true},
    {true, true, true},
    {true, true, true, true},
};

void DrawSection(TPageFrame& frame, const TPageFrame::TDrawing& section, bool compact)
{
    if (compact)
        frame.DrawCompact(section);
    else
        frame.DrawKept(section);
}

void DrawForm(TPageFrame& frame, const TXInvoice& inv, const TPageFrame::TDrawing& payment, const TClosingForm& form)
{
    if (payment)
        payment(frame);
    if (form.SideBySide) {
        frame.DrawCompactSideBySide([&inv](TPageFrame& f) {
            DrawFurtherDetails(f, inv);
            DrawSupportingDocuments(f, inv);
            DrawElectronicInvoice(f, inv, false);
        });
        return;
    }
    DrawSection(
        frame, [&inv](TPageFrame& f) { DrawFurtherDetails(f, inv); }, form.CompactDetails);
    DrawSection(
        frame, [&inv](TPageFrame& f) { DrawSupportingDocuments(f, inv); }, form.CompactDocuments);
    if (form.CompactElectronic)
        DrawElectronicInvoice(frame, inv, true);
    else
        frame.DrawKept([&inv](TPageFrame& f) { DrawElectronicInvoice(f, inv, false); });
}

// payment draws the payment section, or is empty where it already stands beside the totals.
void DrawClosingSections(TPageFrame& frame, const TXInvoice& inv, const TPageFrame::TDrawing& payment)
{
    for (const TClosingForm& form : kForms) {
        const double height = frame.Measure([&](TPageFrame& f) { DrawForm(f, inv, payment, form); });
        if (height <= frame.Remaining() + 1e-7) {
            DrawForm(frame, inv, payment, form);
            return;
        }
    }
    // Not even the compact forms keep the rest on this page: the usual forms flow on, and only the
    // last block is set small where that spares it a page of its own.
    if (payment)
        payment(frame);
    frame.DrawKept([&inv](TPageFrame& f) { DrawFurtherDetails(f, inv); });
    frame.DrawKept([&inv](TPageFrame& f) { DrawSupportingDocuments(f, inv); });
    DrawClosingBlock(frame, inv);
}

}  // namespace

double MostCompactClosingHeight(TPageFrame& frame, const TXInvoice& inv)
{
    return frame.Measure([&inv](TPageFrame& f) { DrawForm(f, inv, nullptr, kForms[std::size(kForms) - 1]); });
}

void DrawAfterTotals(TPageFrame& frame, const TXInvoice& inv, bool giroCode)
{
    DrawClosingSections(frame, inv, [&inv, giroCode](TPageFrame& f) { DrawPaymentBlock(f, inv, giroCode); });
}

void DrawAfterPaymentBeside(TPageFrame& frame, const TXInvoice& inv)
{
    DrawClosingSections(frame, inv, nullptr);
}
