#include "render/Renderer.h"

#include <algorithm>

#include "render/InvoiceBlocks.h"
#include "render/PageFrame.h"

TRenderer::TRenderer(const TXInvoice& inv, const std::string& fontFamily, const std::string& iccFile)
    : FInv(inv), FDoc(std::make_unique<TPdfDocument>(iccFile))
{
    FRegular = FDoc->AddFont(fontFamily, false);
    FBold = FDoc->AddFont(fontFamily, true);
}

void TRenderer::DrawPages()
{
    TPageFrame frame(*FDoc, FRegular, FBold);
    frame.SetRunningHeader([this](TPageFrame& f) { DrawRunningHeader(f, FInv); });

    frame.OpenFirstPage();
    frame.SetBottomLimit(kBottomLimit - FooterGrowth(frame, FInv));
    DrawLetterhead(frame, FInv);
    const double addressEnd = DrawAddressWindow(frame, FInv);
    const double dataEnd = DrawDocumentData(frame, FInv);
    DrawTitleLine(frame, FInv, std::max(addressEnd, dataEnd));
    DrawNotes(frame, FInv);
    DrawLineTable(frame, FInv);
    DrawTotals(frame, FInv);
    DrawPayment(frame, FInv);
    if (GiroCode)
        DrawGiroCode(frame, FInv);
    DrawDetails(frame, FInv);
    DrawFooters(frame, FInv);
}
