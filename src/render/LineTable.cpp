#include <algorithm>
#include <cmath>
#include <functional>

#include "model/CodeLists.h"
#include "base/GermanFormat.h"
#include "render/InvoiceBlocks.h"
#include "render/LineDetails.h"
#include "render/PartyTexts.h"
#include "render/RenderText.h"

namespace {

std::string VatCell(const TXLine& line)
{
    if (line.HasVatRate && line.VatCategory != "O") {
        std::string cell = GermanPercent(line.VatRate);
        if (!line.VatCategory.empty() && line.VatCategory != "S")
            cell += " " + line.VatCategory;
        return cell;
    }
    return line.VatCategory;
}

void DrawTableHeader(TPageFrame& frame, const TXInvoice& inv)
{
    const double y = frame.Y();
    frame.Fill(236, 240, 233);
    frame.FillRect(kLeftEdge, y - 4.2, kContentWidth, 6.2);
    frame.UseFont(true, 8);
    frame.InkText();
    frame.Text(21, y, "Pos.");
    frame.Text(30, y, "Bezeichnung");
    frame.TextRight(120, y, "Menge");
    frame.Text(122, y, "Einheit");
    frame.TextRight(152, y, "Einzelpreis");
    frame.TextRight(166, y, "USt.");
    frame.TextRight(kAmountRight, y, "Gesamt " + inv.Currency);
    frame.MoveDown(6.5);
}

// Sub-lines are indented under their line, one step per level.
constexpr double kSubLineIndent = 4;

// A line with sub-lines is a group: its own row names it, its sub-lines follow indented, and its
// amount closes the group as the group's sum. amountDrawn is told when the line's amount is on the page.
void DrawLine(TPageFrame& frame, const TXLine& line, int level, const std::function<void()>& amountDrawn = nullptr)
{
    const double indent = kSubLineIndent * level;
    const double textX = 30 + indent;
    const bool group = !line.SubLines.empty();
    const double nameSize = 9;
    frame.UseFont(level == 0, nameSize);
    const std::vector<std::string> nameLines =
        frame.WrapLines(line.Name.empty() ? "(ohne Bezeichnung)" : line.Name, 72 - indent);
    frame.EnsureSpace(TPageFrame::LineHeight(nameSize) * static_cast<double>(std::min<size_t>(nameLines.size(), 2)) +
                      1);
    const double rowTop = frame.Y();

    // The position column is 8.5 mm wide. An identifier too long for it even at 7 pt would
    // run into the item name, so it is shown as the first detail line instead.
    frame.UseFont(false, 9);
    bool idInColumn = frame.TextWidth(line.Id) <= 8.5;
    if (!idInColumn) {
        frame.UseFont(false, 7);
        idInColumn = frame.TextWidth(line.Id) <= 8.5;
    }
    frame.InkText();
    if (idInColumn)
        frame.Text(21, rowTop, line.Id);
    frame.UseFont(false, 9);
    frame.TextRight(120, rowTop, GermanQuantity(line.Quantity));
    // A long unit name beside a long price gives way to the price.
    const std::string price = GermanPrice(line.NetPrice);
    frame.Text(122, rowTop, frame.FitWidth(UnitCodeName(line.UnitCode), 152 - 2 - frame.TextWidth(price) - 122));
    frame.TextRight(152, rowTop, price);
    frame.TextRight(166, rowTop, VatCell(line));
    if (!group) {
        frame.UseFont(level == 0, 9);
        frame.TextRight(kAmountRight, rowTop, GermanAmount(line.LineTotal));
        if (amountDrawn)
            amountDrawn();
    }

    for (size_t i = 0; i < nameLines.size(); ++i) {
        if (i > 0)
            frame.EnsureSpace(TPageFrame::LineHeight(nameSize));
        frame.UseFont(level == 0, nameSize);
        frame.InkText();
        frame.Text(textX, frame.Y(), nameLines[i]);
        frame.MoveDown(TPageFrame::LineHeight(nameSize));
    }

    // Every price refers to a quantity; where that is not one unit, the row says so.
    if (line.HasBaseQuantity && line.BaseQuantity != 0 && line.BaseQuantity != 1) {
        frame.UseFont(false, 7);
        frame.InkMuted();
        frame.TextRight(152, rowTop + TPageFrame::LineHeight(8), PriceBasisText(line));
        frame.MoveTo(std::max(frame.Y(), rowTop + TPageFrame::LineHeight(8) + 1));
    }

    if (!line.Description.empty())
        frame.Paragraph(line.Description, false, true, textX, 90 - indent, 8);
    std::vector<std::string> details = LineDetails(line);
    if (!idInColumn)
        details.insert(details.begin(), "Pos. " + line.Id);
    for (const std::string& detail : details)
        frame.Paragraph(detail, false, true, textX, 90 - indent, 7.5);

    if (group) {
        frame.MoveDown(0.8);
        for (const TXLine& sub : line.SubLines)
            DrawLine(frame, sub, level + 1);
        const std::string label = line.Id.empty() ? "Summe" : "Summe Pos. " + line.Id;
        frame.EnsureSpace(TPageFrame::LineHeight(9) + 1);
        frame.UseFont(false, 8.5);
        frame.InkMuted();
        frame.Text(textX, frame.Y(), label);
        frame.UseFont(level == 0, 9);
        frame.InkText();
        frame.TextRight(kAmountRight, frame.Y(), GermanAmount(line.LineTotal));
        if (amountDrawn)
            amountDrawn();
        frame.Stroke(160, 160, 160);
        frame.Rule(kAmountRight - 22, frame.Y() - 3.6, kAmountRight, frame.Y() - 3.6, 0.15);
        frame.MoveDown(TPageFrame::LineHeight(9));
    }

    if (level > 0) {
        frame.MoveDown(0.8);
        return;
    }
    frame.MoveDown(1);
    frame.Stroke(215, 215, 215);
    frame.Rule(kLeftEdge, frame.Y() - 2.6, kRightEdge, frame.Y() - 2.6, 0.15);
    frame.MoveDown(2.2);
}

}  // namespace

void DrawNotes(TPageFrame& frame, const TXInvoice& inv)
{
    for (const std::string& note : inv.Notes) {
        const std::string text = StripNoteCode(note);
        if (text.empty())
            continue;
        frame.Paragraph(text, false, false, kLeftEdge, kContentWidth, 9);
        frame.MoveDown(1.5);
    }
    frame.MoveDown(3);
}

void DrawLineTable(TPageFrame& frame, const TXInvoice& inv, double followingHeight)
{
    // A page that ends inside the table closes with the net sum of the lines so far, and the
    // next page takes it up again under the column header.
    const double carryHeight = 1 + TPageFrame::LineHeight(9);
    double carried = 0;
    bool linesDone = false;
    const auto closePage = [&carried](TPageFrame& f) {
        f.MoveDown(1);
        f.UseFont(true, 9);
        f.InkText();
        f.Text(30, f.Y(), "Zwischensumme / Übertrag");
        f.TextRight(kAmountRight, f.Y(), GermanAmount(carried));
        f.MoveDown(TPageFrame::LineHeight(9));
    };
    const auto openPage = [&](TPageFrame& f) {
        if (!linesDone)
            DrawTableHeader(f, inv);
        f.UseFont(true, 9);
        f.InkText();
        f.Text(30, f.Y(), "Übertrag");
        f.TextRight(kAmountRight, f.Y(), GermanAmount(carried));
        f.MoveDown(TPageFrame::LineHeight(9) + 1);
        f.Stroke(215, 215, 215);
        f.Rule(kLeftEdge, f.Y() - 2.6, kRightEdge, f.Y() - 2.6, 0.15);
        f.MoveDown(2.2);
    };

    frame.EnsureSpace(20);
    DrawTableHeader(frame, inv);
    for (size_t i = 0; i < inv.Lines.size(); ++i) {
        const TXLine& line = inv.Lines[i];
        // The last line needs no room for a carried sum when what follows it fits as well.
        const bool last = i + 1 == inv.Lines.size();
        const double lineHeight = last ? frame.Measure([&line](TPageFrame& f) { DrawLine(f, line, 0); }) : 0;
        const bool endsHere = last && lineHeight + followingHeight <= frame.BottomLimit() - frame.Y() + 1e-7;
        frame.SetPageTurn(endsHere ? 0 : carryHeight, closePage, openPage);
        DrawLine(frame, line, 0, [&carried, &line] { carried += line.LineTotal; });
    }
    // What follows the table does not fit below its last line: the page closes with the sum
    // and the rest starts on the next one right after it, rather than leaving a hole.
    linesDone = true;
    if (followingHeight > frame.Remaining() + 1e-7 && followingHeight <= frame.BottomLimit() - kContinuationTop)
        frame.ContinuationPage();
    frame.ClearPageTurn();
}
