#include <algorithm>
#include <cmath>

#include "model/CodeLists.h"
#include "render/GermanFormat.h"
#include "render/InvoiceBlocks.h"
#include "render/LineDetails.h"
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
    frame.TextRight(189, y, "Gesamt " + inv.Currency);
    frame.MoveDown(6.5);
}

// The base quantity hint ("je 100 Stück") is shown when the line total was evidently
// computed per base quantity rather than per unit.
bool PricedPerBaseQuantity(const TXLine& line)
{
    if (!line.HasBaseQuantity || line.BaseQuantity == 0 || line.BaseQuantity == 1)
        return false;
    const double q = line.Quantity;
    const double p = line.NetPrice;
    const double b = line.BaseQuantity;
    const double t = line.LineTotal;
    return std::fabs(q * p - t) >= std::fabs(q * p / b - t);
}

void DrawLine(TPageFrame& frame, const TXLine& line)
{
    const double nameSize = 9;
    frame.UseFont(true, nameSize);
    const std::vector<std::string> nameLines =
        frame.WrapLines(line.Name.empty() ? "(ohne Bezeichnung)" : line.Name, 72);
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
    frame.UseFont(true, 9);
    frame.TextRight(189, rowTop, GermanAmount(line.LineTotal));

    for (size_t i = 0; i < nameLines.size(); ++i) {
        if (i > 0)
            frame.EnsureSpace(TPageFrame::LineHeight(nameSize));
        frame.UseFont(true, nameSize);
        frame.InkText();
        frame.Text(30, frame.Y(), nameLines[i]);
        frame.MoveDown(TPageFrame::LineHeight(nameSize));
    }

    if (PricedPerBaseQuantity(line)) {
        const std::string unit = line.BaseQuantityUnit.empty() ? line.UnitCode : line.BaseQuantityUnit;
        frame.UseFont(false, 7);
        frame.InkMuted();
        frame.TextRight(152, rowTop + TPageFrame::LineHeight(8),
                        "je " + GermanQuantity(line.BaseQuantity) + " " + UnitCodeName(unit));
        frame.MoveTo(std::max(frame.Y(), rowTop + TPageFrame::LineHeight(8) + 1));
    }

    if (!line.Description.empty())
        frame.Paragraph(line.Description, false, true, 30, 90, 8);
    std::vector<std::string> details = LineDetails(line);
    if (!idInColumn)
        details.insert(details.begin(), "Pos. " + line.Id);
    for (const std::string& detail : details)
        frame.Paragraph(detail, false, true, 30, 90, 7.5);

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

void DrawLineTable(TPageFrame& frame, const TXInvoice& inv)
{
    frame.EnsureSpace(20);
    const auto header = [&inv](TPageFrame& f) { DrawTableHeader(f, inv); };
    frame.SetRepeatedHeader(header);
    header(frame);
    for (const TXLine& line : inv.Lines)
        DrawLine(frame, line);
    frame.ClearRepeatedHeader();
}
