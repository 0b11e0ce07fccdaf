/*
 * Builds a test document with a page frame on its first page, repeats the invoice's running header
 * on continuation pages, and lets a test draw the first page's head and read every page back.
 */
#include "TestFrame.h"

#include <algorithm>

#include "InvoiceFixtures.h"
#include "render/InvoiceBlocks.h"

namespace {

TPageFrame FrameOn(TPdfDocument& doc)
{
    TPdfFont* regular = doc.AddFont(kTestFont, false);
    TPdfFont* bold = doc.AddFont(kTestFont, true);
    return TPageFrame(doc, regular, bold);
}

}  // namespace

// Doc must be declared before Frame, because FrameOn adds the fonts to Doc while Frame is being
// built.
TTestFrame::TTestFrame(const TXInvoice& inv) : Doc(""), Frame(FrameOn(Doc))
{
    Frame.SetRunningHeader([&inv](TPageFrame& f) { DrawRunningHeader(f, inv); });
    Frame.OpenFirstPage();
}

void TTestFrame::DrawHead(const TXInvoice& inv)
{
    DrawLetterhead(Frame, inv);
    const double addressEnd = DrawAddressWindow(Frame, inv);
    const double dataEnd = DrawDocumentData(Frame, inv);
    DrawTitleLine(Frame, inv, std::max(addressEnd, dataEnd));
}

std::vector<TPageDrawing> TTestFrame::Pages() const
{
    std::vector<TPageDrawing> pages;
    for (int i = 0; i < PageCount(); ++i)
        pages.push_back(Page(i));
    return pages;
}
