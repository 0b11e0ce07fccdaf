#include "render/Renderer.h"

#include <algorithm>

#include "render/InvoiceBlocks.h"
#include "render/PageFrame.h"
#include "render/girocode/GiroCode.h"

TRenderer::TRenderer(const TXInvoice& inv, const std::string& fontFamily, TFontFileCache* fontFiles)
    : FInv(inv), FDoc(std::make_unique<TPdfDocument>(fontFiles))
{
    FRegular = FDoc->AddFont(fontFamily, false);
    FBold = FDoc->AddFont(fontFamily, true);
}

void TRenderer::DrawPages()
{
    TPageFrame frame(*FDoc, FRegular, FBold);
    frame.SetRunningHeader([this](TPageFrame& f) { DrawRunningHeader(f, FInv); });

    frame.OpenFirstPage();
    // The footer is the same on every page, so its height, measured once, sets the bottom of
    // the body on all of them.
    frame.SetBottomLimit(kBottomLimit - FooterGrowth(frame, FInv));
    DrawLetterhead(frame, FInv);
    const double addressEnd = DrawAddressWindow(frame, FInv);
    const double dataEnd = DrawDocumentData(frame, FInv);
    DrawTitleLine(frame, FInv, std::max(addressEnd, dataEnd));
    DrawNotes(frame, FInv);
    DrawLineTable(frame, FInv, TotalsHeight(frame, FInv));
    // Encoded once: the layout measures the payment section in several forms before it draws one.
    const std::optional<TQrMatrix> giroCode = GiroCode ? GiroCodeFor(FInv) : std::nullopt;
    const TPaymentBeside beside =
        DrawTotalsWithPaymentBeside(frame, FInv, giroCode, MostCompactClosingHeight(frame, FInv));
    if (beside.Drawn) {
        DrawAfterPaymentBeside(frame, FInv, beside.Hole);
    } else {
        DrawTotals(frame, FInv);
        DrawAfterTotals(frame, FInv, giroCode);
    }
    DrawFooters(frame, FInv);
}
