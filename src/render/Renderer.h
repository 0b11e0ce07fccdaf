// Lays one invoice out on A4 pages of a PDF document: the page frame (geometry, fonts,
// colours, the page-break rule and continuation pages), the small drawing helpers, and
// the layout blocks from letterhead to footer, each defined in a file of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/Invoice.h"
#include "pdf/PdfDocument.h"
#include "render/GermanFormat.h"

// Page geometry of the A4 layout in millimetres from the top-left corner.
constexpr double kLeftEdge = 20;
constexpr double kRightEdge = 190;
constexpr double kContentWidth = 170;
constexpr double kBottomLimit = 268;      // no flowing content ends below this baseline
constexpr double kContinuationTop = 26;   // first body baseline on a continuation page

class TRenderer {
public:
    // Loads the regular and bold face of the font family; font failures propagate.
    TRenderer(const TXInvoice& inv, const std::string& fontFamily);

    TRenderer(const TRenderer&) = delete;
    TRenderer& operator=(const TRenderer&) = delete;

    // The whole invoice: every layout block in its fixed order, then the footers of all pages.
    void DrawPages();

    // Layout blocks, in the order DrawPages calls them.
    void DrawHeader();
    void DrawLines();
    void DrawTotals();
    void DrawPayment();
    void DrawDetails();
    void DrawFooters();

    // Frame helpers the blocks are made of.
    void UseFont(bool bold, double size);
    void InkText();
    void InkMuted();
    void InkAccent();
    static double LineHeight(double size);
    static std::string FmtAmount(double value) { return GermanAmount(value); }
    static std::string FmtQty(double value) { return GermanQuantity(value); }
    static std::string FmtPrice(double value) { return GermanPrice(value); }
    static std::string FmtPercent(double value) { return GermanPercent(value); }
    static std::string FmtDate(TDateTime value) { return GermanDate(value); }
    std::string FmtMoney(double value) const;
    std::vector<std::string> WrapLines(const std::string& text, double width);
    void EnsureSpace(double height);
    void ContinuationPage();
    void Paragraph(const std::string& text, bool bold, bool muted, double x, double width, double size);
    void SectionTitle(const std::string& title);
    void LabelValue(const std::string& label, const std::string& value);
    void TableHeader();
    // The text on one line (control characters as blanks), shortened with "…" to maxWidth
    // in the current font where it is wider.
    std::string FitWidth(const std::string& text, double maxWidth);

    std::unique_ptr<TPdfDocument> Doc;
    double Y = 0;
    bool InTable = false;

private:
    void DrawLine(const TXLine& line);
    std::vector<std::string> LineDetails(const TXLine& line) const;
    void TotalRow(const std::string& label, const std::string& value, bool bold, double size);
    std::string ShortenedTotalsLabel(const std::string& label);
    void DrawFooterColumn(const std::vector<std::string>& lines, double x);

    const TXInvoice& Inv;
    TPdfFont* FReg = nullptr;
    TPdfFont* FBold = nullptr;
};
