#include <iterator>
#include <optional>
#include <vector>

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

// One closing section in the form chosen for it.
struct TClosingSection {
    TPageFrame::TDrawing Draw;
    bool Compact = false;
};

std::vector<TClosingSection> ClosingSections(const TXInvoice& inv, const TClosingForm& form)
{
    return {
        {[&inv](TPageFrame& f) { DrawFurtherDetails(f, inv); }, form.CompactDetails},
        {[&inv](TPageFrame& f) { DrawSupportingDocuments(f, inv); }, form.CompactDocuments},
        {[&inv](TPageFrame& f) { DrawElectronicInvoice(f, inv, false); }, form.CompactElectronic},
    };
}

// Draws the first sections, in their order, into the hole in the payment column, each only where
// it fits there whole; returns how many stand there. The cursor stays where it was, below the hole.
size_t FillHole(TPageFrame& frame, const std::vector<TClosingSection>& sections, const TColumnHole& hole)
{
    const double below = frame.Y();
    frame.MoveTo(hole.Top);
    size_t placed = 0;
    for (; placed < sections.size(); ++placed) {
        const TClosingSection& section = sections[placed];
        const auto inHole = [&hole, &section](TPageFrame& f) {
            f.InColumn(hole.Right, hole.ValueX,
                       [&section](TPageFrame& g) { DrawSection(g, section.Draw, section.Compact); });
        };
        if (frame.Y() + frame.Measure(inHole) > hole.Bottom + 1e-7)
            break;
        inHole(frame);
    }
    frame.MoveTo(below);
    return placed;
}

void DrawForm(TPageFrame& frame, const TXInvoice& inv, const TPageFrame::TDrawing& payment, const TClosingForm& form,
              const std::optional<TColumnHole>& hole)
{
    if (payment)
        payment(frame);
    const std::vector<TClosingSection> sections = ClosingSections(inv, form);
    const size_t inHole = hole ? FillHole(frame, sections, *hole) : 0;
    if (form.SideBySide) {
        frame.DrawCompactSideBySide([&sections, inHole](TPageFrame& f) {
            for (size_t i = inHole; i < sections.size(); ++i)
                sections[i].Draw(f);
        });
        return;
    }
    for (size_t i = inHole; i < sections.size(); ++i)
        DrawSection(frame, sections[i].Draw, sections[i].Compact);
}

// payment draws the payment section, or is empty where it already stands beside the totals.
void DrawClosingSections(TPageFrame& frame, const TXInvoice& inv, const TPageFrame::TDrawing& payment,
                         const std::optional<TColumnHole>& hole)
{
    for (const TClosingForm& form : kForms) {
        const double height = frame.Measure([&](TPageFrame& f) { DrawForm(f, inv, payment, form, hole); });
        if (height <= frame.Remaining() + 1e-7) {
            DrawForm(frame, inv, payment, form, hole);
            return;
        }
    }
    // Not even the compact forms keep the rest on this page: the usual forms flow on, and only the
    // last block is set small where that spares it a page of its own.
    if (payment)
        payment(frame);
    const std::vector<TClosingSection> sections = ClosingSections(inv, kForms[0]);
    const size_t inHole = hole ? FillHole(frame, sections, *hole) : 0;
    for (size_t i = inHole; i + 1 < sections.size(); ++i)
        frame.DrawKept(sections[i].Draw);
    if (inHole < sections.size())
        DrawClosingBlock(frame, inv);
}

}  // namespace

double MostCompactClosingHeight(TPageFrame& frame, const TXInvoice& inv, const std::optional<TColumnHole>& hole)
{
    return frame.Measure(
        [&inv, &hole](TPageFrame& f) { DrawForm(f, inv, nullptr, kForms[std::size(kForms) - 1], hole); });
}

void DrawAfterTotals(TPageFrame& frame, const TXInvoice& inv, const std::optional<TQrMatrix>& giroCode)
{
    DrawClosingSections(
        frame, inv, [&inv, &giroCode](TPageFrame& f) { DrawPaymentBlock(f, inv, giroCode); }, std::nullopt);
}

void DrawAfterPaymentBeside(TPageFrame& frame, const TXInvoice& inv, const std::optional<TColumnHole>& hole)
{
    DrawClosingSections(frame, inv, nullptr, hole);
}
