// A document in the test font with a page frame open on its first page, so a test can run
// single blocks from a chosen cursor and read the pages back.
#pragma once

#include <vector>

#include "PageReader.h"
#include "model/Invoice.h"
#include "pdf/PdfDocument.h"
#include "render/PageFrame.h"

class TTestFrame {
public:
    // Continuation pages carry the running header of this invoice, which must outlive the frame.
    explicit TTestFrame(const TXInvoice& inv);

    // The blocks of the first page's head, in the renderer's order.
    void DrawHead(const TXInvoice& inv);

    int PageCount() const { return Doc.PageCount(); }
    TPageDrawing Page(int index) const { return ReadPage(Doc, index); }
    TPageDrawing LastPage() const { return Page(PageCount() - 1); }
    std::vector<TPageDrawing> Pages() const;

    TPdfDocument Doc;
    TPageFrame Frame;
};
