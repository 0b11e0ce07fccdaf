/*
 * Draws the head of continuation pages. The document type, number and issue date with
 * "Fortsetzung" are right-aligned at 14 mm, and the seller's name is shortened to stop 4 mm before
 * them. A thin rule under both follows at 16.5 mm.
 */
#include "base/GermanFormat.h"
#include "render/InvoiceBlocks.h"

void DrawRunningHeader(TPageFrame& frame, const TXInvoice& inv)
{
    const std::string running =
        inv.DocTypeText() + " Nr. " + inv.Number + " vom " + GermanDate(inv.IssueDate) + " \u2013 Fortsetzung";
    frame.UseFont(false, 9);
    // Measured in 9 pt regular, the face it is drawn in.
    const double runningStart = kRightEdge - frame.TextWidth(running);
    // The seller's name gives way to the running title rather than running into it.
    frame.UseFont(true, 9);
    frame.InkText();
    frame.Text(kLeftEdge, 14, frame.FitWidth(PartyDisplayName(inv.Seller), runningStart - 4 - kLeftEdge));
    frame.UseFont(false, 9);
    frame.InkMuted();
    frame.Text(runningStart, 14, running);
    frame.Stroke(200, 200, 200);
    frame.Rule(kLeftEdge, 16.5, kRightEdge, 16.5, 0.2);
}
