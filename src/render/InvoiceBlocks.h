// The blocks of a rendered invoice, top to bottom. Each draws through the page frame at its
// cursor (or at the fixed places of the first page), so TPageFrame::Measure can run any of
// them to learn its height before it is drawn.
#pragma once

#include "model/Invoice.h"
#include "render/PageFrame.h"

// Seller name, address and contact line, the document title and the accent rule.
void DrawLetterhead(TPageFrame& frame, const TXInvoice& inv);
// Return line and buyer address in the window position; returns the baseline after the last line.
double DrawAddressWindow(TPageFrame& frame, const TXInvoice& inv);
// Number, dates and references in the right column; returns the position after the last row.
double DrawDocumentData(TPageFrame& frame, const TXInvoice& inv);
// The title line above the notes and the table, below the lower of the two columns.
void DrawTitleLine(TPageFrame& frame, const TXInvoice& inv, double columnsEnd);

// The invoice notes, then the line items table.
void DrawNotes(TPageFrame& frame, const TXInvoice& inv);
void DrawLineTable(TPageFrame& frame, const TXInvoice& inv);

void DrawTotals(TPageFrame& frame, const TXInvoice& inv);
void DrawPayment(TPageFrame& frame, const TXInvoice& inv);
// The payment QR code with its caption under the payment rows, when the invoice allows one.
void DrawGiroCode(TPageFrame& frame, const TXInvoice& inv);
// Further details, supporting documents and the electronic-invoice block with its remark.
void DrawDetails(TPageFrame& frame, const TXInvoice& inv);

// Seller and document named at the top of every continuation page.
void DrawRunningHeader(TPageFrame& frame, const TXInvoice& inv);
// How far the footer reaches above its usual top, because its columns wrap; the body ends that
// much higher on every page.
double FooterGrowth(TPageFrame& frame, const TXInvoice& inv);
// The footer of every page; runs once all pages exist, so the page count is final.
void DrawFooters(TPageFrame& frame, const TXInvoice& inv);
