// Lays one invoice out on A4 pages of a PDF document: loads the two faces, sets the order of
// the blocks and leaves the finished pages in the document.
#pragma once

#include <memory>
#include <string>

#include "model/Invoice.h"
#include "pdf/PdfDocument.h"

class TRenderer {
public:
    // Loads the regular and bold face of the font family, through fontFiles when given; font
    // failures propagate.
    TRenderer(const TXInvoice& inv, const std::string& fontFamily, TFontFileCache* fontFiles = nullptr);

    TRenderer(const TRenderer&) = delete;
    TRenderer& operator=(const TRenderer&) = delete;

    // The whole invoice: every block in its order, then the footers of all pages.
    void DrawPages();

    TPdfDocument& Document() { return *FDoc; }

    // Draw the payment QR code where the invoice allows one.
    bool GiroCode = true;

private:
    const TXInvoice& FInv;
    std::unique_ptr<TPdfDocument> FDoc;
    TPdfFont* FRegular = nullptr;
    TPdfFont* FBold = nullptr;
};
