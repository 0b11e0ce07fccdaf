// The page frame every block of a rendered invoice draws through: it owns the cursor, the
// two faces, the inks, the space checks, wrapping and page breaks, so that a block can also
// be run without drawing to learn how tall it is.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pdf/PdfDocument.h"

class TPdfFont;

// Page geometry of the A4 layout in millimetres from the top-left corner.
constexpr double kLeftEdge = 20;
constexpr double kRightEdge = 190;
constexpr double kAmountRight = 189;  // every amount of the table and the totals ends here
constexpr double kContentWidth = 170;
constexpr double kBottomLimit = 268;     // no flowing content ends below this, above a footer of four rows
constexpr double kContinuationTop = 26;  // first body baseline on a continuation page
// A section heading: the gap above its baseline, and all it takes down to the first row's baseline.
constexpr double kSectionGap = 3.5;
constexpr double kSectionHeading = kSectionGap + 6;
constexpr double kValueX = 65;       // the values of label/value rows start here
constexpr double kValueWidth = 125;  // and wrap at the right edge

class TPageFrame {
public:
    using TDrawing = std::function<void(TPageFrame&)>;

    // The faces belong to the document; the frame only selects them.
    TPageFrame(TPdfDocument& doc, TPdfFont* regular, TPdfFont* bold);

    // The first page: the cursor stays where it is, no running header.
    void OpenFirstPage();
    int PageCount() const;
    // Makes an earlier page current again for drawing at fixed positions (the footers).
    void SelectPage(int index);

    // Drawn at the top of every continuation page before the cursor is set to the body's top.
    void SetRunningHeader(TDrawing header);
    // While set, the last `reserve` mm above the bottom limit are kept for `close`, which is
    // drawn at the cursor before a page break (a carried sum); `open` is drawn on the next
    // page after the running header (the table's column header and the sum brought forward).
    void SetPageTurn(double reserve, TDrawing close, TDrawing open);
    void ClearPageTurn();

    // The lowest baseline plus line height of the flowing content; it rises when the footer,
    // which is the same on every page, grows.
    void SetBottomLimit(double limit) { FBottomLimit = limit; }
    double BottomLimit() const { return FBottomLimit; }
    // Room left on the page below the cursor, the page turn's reserve taken off.
    double Remaining() const;

    // The cursor: the baseline of the next body line, in mm from the top edge.
    double Y() const { return FY; }
    void MoveTo(double y) { FY = y; }
    void MoveDown(double distance) { FY += distance; }

    // Breaks the page when a unit of this height, drawn at the cursor, would end below the
    // bottom limit. A unit taller than a whole page is drawn after the break anyway.
    void EnsureSpace(double height);
    void ContinuationPage();

    // The height the drawing takes at the cursor when nothing breaks it, found by running it
    // without output; the document and the cursor stay as they were.
    double Measure(const TDrawing& drawing);
    bool Measuring() const { return FMeasuring; }

    void UseFont(bool bold, double size);
    void InkText();
    void InkMuted();
    void InkAccent();
    void Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void Stroke(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    static double LineHeight(double size);

    // Drawing at fixed positions; while measuring these draw nothing. A text that would leave
    // the margins is shortened with "…" to end at them.
    void Text(double x, double y, const std::string& text);
    void TextRight(double xRight, double y, const std::string& text);
    void Rule(double x1, double y1, double x2, double y2, double width);
    void FillRect(double x, double y, double w, double h);

    // Width in mm in the current font and size.
    double TextWidth(const std::string& text) const;
    // The text broken into lines no wider than width: carriage returns dropped, every line
    // feed kept as a line break, so a blank line in the text stays a blank line.
    std::vector<std::string> WrapLines(const std::string& text, double width) const;
    // The text on one line (control characters as blanks), shortened with "…" to maxWidth
    // in the current font where it is wider.
    std::string FitWidth(const std::string& text, double maxWidth) const;

    // Flowing text at the cursor, each line checked for space.
    void Paragraph(const std::string& text, bool bold, bool muted, double x, double width, double size);
    // Draws a section at the cursor, first starting a new page where it would be split badly:
    // a section of up to six rows under its heading stays whole, a longer one keeps its
    // heading with its first two rows. Nothing breaks while the whole section fits.
    void DrawKept(const TDrawing& section);
    // A green section heading with a rule.
    void SectionTitle(const std::string& title);
    // A muted label with its value wrapped beside it; a blank value draws nothing.
    void LabelValue(const std::string& label, const std::string& value);
    // Runs the drawing with the values of its label/value rows wrapped to `width` instead of
    // the whole value column, leaving room on the right for something set beside them.
    void WithValueWidth(double width, const TDrawing& drawing);
    // The width from the left margin to where headings and values end: the page's content width,
    // or that of the column a drawing runs in.
    double ColumnWidth() const { return FSectionRight - kLeftEdge; }
    // The widest label that stands before the values without being shortened.
    double LabelRoom() const { return FValueX - kLeftEdge - 2; }
    // Runs the drawing in a column from the left margin to `right`: headings rule only that
    // wide, values start at `valueX` and wrap at `right`, labels end before the values.
    void InColumn(double right, double valueX, const TDrawing& drawing);
    // Draws the sections of the drawing small: each heading over its label/value rows in two
    // columns, a paragraph as a small note below them. For the technical sections at the end
    // of an invoice, where that keeps them on the page instead of opening one for them.
    void DrawCompact(const TDrawing& sections);
    // The same, but two neighbouring short sections stand side by side, each heading over its
    // own column of rows, wherever that takes less height than one below the other.
    void DrawCompactSideBySide(const TDrawing& sections);

private:
    // What the sections of a compact drawing hold, collected by running them without output.
    struct TCollectedSection {
        std::string Title;
        std::vector<std::pair<std::string, std::string>> Rows;
        std::vector<std::string> Notes;
    };
    // A section's rows wrapped for a column: the label width they share, each value's lines and
    // whether its label stands above them.
    struct TCompactRows {
        double ColumnWidth = 0;
        double LabelWidth = 0;
        std::vector<std::vector<std::string>> ValueLines;
        std::vector<bool> LabelAbove;
        // The lines rows [from, to) take.
        size_t Lines(size_t from, size_t to) const;
    };
    std::vector<TCollectedSection> Collect(const TDrawing& sections);
    double CompactColumnWidth() const;
    double CompactRightColumn() const;
    TCompactRows WrapCompactRows(const TCollectedSection& section, double columnWidth);
    double CompactNotesHeight(const std::vector<std::string>& notes);
    bool SideBySideFits(const TCollectedSection& left, const TCollectedSection& right);
    void CompactHeading(const std::string& title, double left, double right);
    void DrawCompactRows(const TCollectedSection& section, const TCompactRows& rows, size_t from, size_t to, double x);
    void DrawCompactNotes(const std::vector<std::string>& notes);
    void DrawCompactSection(const TCollectedSection& section);
    void DrawCompactPair(const TCollectedSection& left, const TCollectedSection& right);
    TCollectedSection& CollectingSection();

    std::string WithinMargins(const std::string& text, double room) const;

    TPdfDocument& FDoc;
    TPdfFont* FRegular;
    TPdfFont* FBold;
    TDrawing FRunningHeader;
    double FTurnReserve = 0;
    TDrawing FTurnClose;
    TDrawing FTurnOpen;
    double FBottomLimit = kBottomLimit;
    double FY = 0;
    bool FMeasuring = false;
    double FValueX = kValueX;
    double FValueWidth = kValueWidth;
    double FSectionRight = kRightEdge;
    std::vector<TCollectedSection>* FCollected = nullptr;
};
