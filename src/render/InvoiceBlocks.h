// The blocks of a rendered invoice, top to bottom. Each draws through the page frame at its
// cursor (or at the fixed places of the first page), so TPageFrame::Measure can run any of
// them to learn its height before it is drawn.
#pragma once

#include <optional>

#include "model/Invoice.h"
#include "render/PageFrame.h"
#include "render/girocode/QrMatrix.h"

// Seller name, address and contact line, the document title and the accent rule.
void DrawLetterhead(TPageFrame& frame, const TXInvoice& inv);
// Return line and buyer address in the window position; returns the baseline after the last line.
double DrawAddressWindow(TPageFrame& frame, const TXInvoice& inv);
// Number, dates and references in the right column; returns the position after the last row.
double DrawDocumentData(TPageFrame& frame, const TXInvoice& inv);
// The title line above the notes and the table, below the lower of the two columns.
void DrawTitleLine(TPageFrame& frame, const TXInvoice& inv, double columnsEnd);

// The invoice notes, then the line items table. followingHeight is what must stand below the
// last line on its page (the totals); when it does not fit there, the table closes the page
// with its carried sum.
void DrawNotes(TPageFrame& frame, const TXInvoice& inv);
void DrawLineTable(TPageFrame& frame, const TXInvoice& inv, double followingHeight);

// The totals rows down to the amount due, kept on one page, then the VAT exemption notes.
void DrawTotals(TPageFrame& frame, const TXInvoice& inv);
// The totals rows alone, drawn at the cursor without a space check; returns the lower edge of
// the amount-due box.
double DrawTotalRows(TPageFrame& frame, const TXInvoice& inv);
// A note under the totals for every VAT category that needs its reason stated.
void DrawVatNotes(TPageFrame& frame, const TXInvoice& inv);
// Free room in the left column beside the totals, below the payment rows and level with the
// payment code under the amount due, which reaches further down than those rows.
struct TColumnHole {
    double Top = 0;
    double Bottom = 0;
    // The column the payment rows stand in: its right edge and where its values start.
    double Right = 0;
    double ValueX = 0;
};
// What became of the payment section beside the totals: Drawn is false, having drawn nothing,
// where the section does not stand there.
struct TPaymentBeside {
    bool Drawn = false;
    std::optional<TColumnHole> Hole;
};
// The totals with the payment section in the free column left of them, as German business
// letters set them, where the section fits there on this page; the payment QR code, where
// there is one, stands under the amount due. A section much taller
// than the totals stands there only where that keeps the rest, closingHeight tall in its most
// compact form, on this page and the usual order would not. The cursor ends below the lower of
// the two columns, or below the VAT notes under them.
TPaymentBeside DrawTotalsWithPaymentBeside(TPageFrame& frame, const TXInvoice& inv,
                                           const std::optional<TQrMatrix>& giroCode, double closingHeight);
// The height of the totals rows that are kept together.
double TotalsHeight(TPageFrame& frame, const TXInvoice& inv);
void DrawPayment(TPageFrame& frame, const TXInvoice& inv);
// The payment section as one unit with the payment QR code, where there is one: the code stands in the right column
// beside the rows, which wrap short of it.
void DrawPaymentBlock(TPageFrame& frame, const TXInvoice& inv, const std::optional<TQrMatrix>& giroCode);
// Delivery, payee, tax representative and contacts under "Weitere Angaben", when there are any.
void DrawFurtherDetails(TPageFrame& frame, const TXInvoice& inv);
void DrawSupportingDocuments(TPageFrame& frame, const TXInvoice& inv);
// The technical electronic-invoice rows and the closing remark; compact sets the rows smaller
// in two columns, for a page that would otherwise break just before them.
void DrawElectronicInvoice(TPageFrame& frame, const TXInvoice& inv, bool compact);
// The electronic-invoice block as the last one: compact where the usual form would not fit
// the page but the compact one does, so it does not fill a page of its own; otherwise whole.
void DrawClosingBlock(TPageFrame& frame, const TXInvoice& inv);
// The height of the sections after the payment in their most compact form, below the cursor;
// where a hole is given, the first of them stand there as they fit.
double MostCompactClosingHeight(TPageFrame& frame, const TXInvoice& inv,
                                const std::optional<TColumnHole>& hole = std::nullopt);
// Everything after the totals: payment, further details, supporting documents and the
// electronic-invoice block. Where the usual forms would spill onto a further page, the
// technical sections are set compactly, as few of them as keeps the rest on this page.
void DrawAfterTotals(TPageFrame& frame, const TXInvoice& inv, const std::optional<TQrMatrix>& giroCode);
// The same for an invoice whose payment section already stands beside the totals. Where it left
// a hole in its column, the first sections stand there, each only where it fits there whole.
void DrawAfterPaymentBeside(TPageFrame& frame, const TXInvoice& inv, const std::optional<TColumnHole>& hole);

// Seller and document named at the top of every continuation page.
void DrawRunningHeader(TPageFrame& frame, const TXInvoice& inv);
// How far the footer reaches above its usual top, because its columns wrap; the body ends that
// much higher on every page.
double FooterGrowth(TPageFrame& frame, const TXInvoice& inv);
// The footer of every page; runs once all pages exist, so the page count is final.
void DrawFooters(TPageFrame& frame, const TXInvoice& inv);
