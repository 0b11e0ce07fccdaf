/*
 * TPageFrame draws onto a PDF document through a vertical cursor FY and breaks pages when a unit
 * does not fit. While FMeasuring is set, every colour, text, rule and fill call draws nothing and
 * no page breaks, but the cursor still moves. This lets Measure run any drawing to learn its
 * height, then restore the cursor and the page-turn callbacks. A page break runs the close
 * callback, opens a page, draws the running header and then runs the open callback. When
 * FCollected is set, section titles, rows and paragraphs are gathered instead of drawn.
 * WithValueWidth and InColumn change the layout fields only for the drawing they run.
 */
#include "render/PageFrame.h"

#include <algorithm>

#include "base/AsciiText.h"
#include "render/RenderText.h"
#include "base/Utf8Text.h"

TPageFrame::TPageFrame(TPdfDocument& doc, TPdfFont* regular, TPdfFont* bold) : FDoc(doc), FRegular(regular), FBold(bold)
{
}

void TPageFrame::OpenFirstPage()
{
    FDoc.NewPage();
}

int TPageFrame::PageCount() const
{
    return FDoc.PageCount();
}

void TPageFrame::SelectPage(int index)
{
    FDoc.SelectPage(index);
}

void TPageFrame::SetRunningHeader(TDrawing header)
{
    FRunningHeader = std::move(header);
}

// The reserve is held free at the page bottom so the close callback has room, for example the line
// table's carried sum.
void TPageFrame::SetPageTurn(double reserve, TDrawing close, TDrawing open)
{
    FTurnReserve = reserve;
    FTurnClose = std::move(close);
    FTurnOpen = std::move(open);
}

void TPageFrame::ClearPageTurn()
{
    SetPageTurn(0, nullptr, nullptr);
}

double TPageFrame::Remaining() const
{
    // For example, a limit of 270 with a reserve of 4.87 and a cursor at 260 leaves 5.13.
    return FBottomLimit - FTurnReserve - FY;
}

void TPageFrame::EnsureSpace(double height)
{
    // The cursor is a sum of many line pitches; the allowance keeps a unit that ends exactly
    // on the limit from breaking because of the rounding of that sum.
    if (!FMeasuring && height > Remaining() + 1e-7)
        ContinuationPage();
}

void TPageFrame::ContinuationPage()
{
    // The close callback draws on the old page inside the reserved room. The open callback runs
    // after the running header, starting from the continuation top.
    if (FTurnClose)
        FTurnClose(*this);
    FDoc.NewPage();
    if (FRunningHeader)
        FRunningHeader(*this);
    InkText();
    FY = kContinuationTop;
    if (FTurnOpen)
        FTurnOpen(*this);
}

double TPageFrame::Measure(const TDrawing& drawing)
{
    const double top = FY;
    // The flag is restored rather than cleared, so a Measure nested inside another stays in
    // measuring mode.
    const bool wasMeasuring = FMeasuring;
    const double reserve = FTurnReserve;
    const TDrawing close = FTurnClose;
    // The page-turn settings are saved because the measured drawing may replace them; they are
    // reinstated afterwards.
    const TDrawing open = FTurnOpen;
    FMeasuring = true;
    drawing(*this);
    const double height = FY - top;
    FMeasuring = wasMeasuring;
    SetPageTurn(reserve, close, open);
    FY = top;
    return height;
}

void TPageFrame::UseFont(bool bold, double size)
{
    FDoc.SetFont(bold ? FBold : FRegular, size);
}

void TPageFrame::InkText()
{
    Fill(25, 25, 25);
}
void TPageFrame::InkMuted()
{
    Fill(105, 105, 105);
}
void TPageFrame::InkAccent()
{
    Fill(82, 159, 53);
}

void TPageFrame::Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if (!FMeasuring)
        FDoc.SetColor(r, g, b);
}

void TPageFrame::Stroke(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if (!FMeasuring)
        FDoc.SetStrokeColor(r, g, b);
}

double TPageFrame::LineHeight(double size)
{
    // A size of 9 gives a pitch of 3.87.
    return size * 0.43;
}

std::string TPageFrame::WithinMargins(const std::string& text, double room) const
{
    // However long a text the invoice brings, what is drawn stays between the margins; no
    // line there holds a thousand characters, so cutting there first bounds the cost of
    // measuring and keeps every page string far below the PDF limit of 32,767 bytes.
    const size_t maxChars = 1000;
    const std::string bounded = Utf8Length(text) > maxChars ? Utf8Left(text, maxChars) : text;
    // The 0.01 tolerance keeps a text that fits up to rounding from being shortened.
    return FDoc.TextWidth(bounded) <= room + 0.01 ? bounded : FitWidth(bounded, room);
}

void TPageFrame::Text(double x, double y, const std::string& text)
{
    if (!FMeasuring)
        FDoc.TextOut(x, y, WithinMargins(text, kRightEdge - x));
}

void TPageFrame::TextRight(double xRight, double y, const std::string& text)
{
    if (!FMeasuring)
        FDoc.TextRight(xRight, y, WithinMargins(text, xRight - kLeftEdge));
}

void TPageFrame::Rule(double x1, double y1, double x2, double y2, double width)
{
    if (!FMeasuring)
        FDoc.Line(x1, y1, x2, y2, width);
}

void TPageFrame::FillRect(double x, double y, double w, double h)
{
    if (!FMeasuring)
        FDoc.FillRect(x, y, w, h);
}

double TPageFrame::TextWidth(const std::string& text) const
{
    return FDoc.TextWidth(text);
}

std::vector<std::string> TPageFrame::WrapLines(const std::string& text, double width) const
{
    std::string withoutReturns;
    withoutReturns.reserve(text.size());
    // Carriage returns are dropped, so CRLF breaks like LF and a lone CR breaks nothing. Each
    // LF-separated piece is then wrapped on its own.
    for (char c : text)
        if (c != '\r')
            withoutReturns += c;

    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = withoutReturns.find('\n', start);
        const std::string piece =
            withoutReturns.substr(start, end == std::string::npos ? std::string::npos : end - start);
        for (std::string& line : FDoc.WrapText(piece, width))
            lines.push_back(std::move(line));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::string TPageFrame::FitWidth(const std::string& text, double maxWidth) const
{
    // Control characters are drawn as blanks but measure nothing; as blanks they measure
    // what they take on the page.
    std::string flat = text;
    for (char& c : flat)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return ShortenToWidth(flat, maxWidth, [this](const std::string& s) { return FDoc.TextWidth(s); });
}

void TPageFrame::Paragraph(const std::string& text, bool bold, bool muted, double x, double width, double size)
{
    // In collecting mode, the text becomes a note of the current section; bold, muted, position
    // and size are ignored.
    if (FCollected) {
        CollectingSection().Notes.push_back(text);
        return;
    }
    UseFont(bold, size);
    for (const std::string& line : WrapLines(text, width)) {
        EnsureSpace(LineHeight(size));
        // The font is set again after EnsureSpace because a page break runs the header and open
        // callbacks, which may change font and ink.
        UseFont(bold, size);
        if (muted)
            InkMuted();
        else
            InkText();
        Text(x, FY, line);
        FY += LineHeight(size);
    }
    // Ink is reset to the text colour so a muted paragraph does not tint what follows.
    InkText();
}

void TPageFrame::DrawKept(const TDrawing& section)
{
    const double row = LineHeight(8.5);
    const double height = Measure(section);
    // A section no taller than a heading plus six rows is kept whole. A taller one only needs room
    // for the heading plus two rows here, and then breaks where it must.
    EnsureSpace(height <= kSectionHeading + 6 * row + 1e-7 ? height : kSectionHeading + 2 * row);
    section(*this);
}

void TPageFrame::SectionTitle(const std::string& title)
{
    if (FCollected) {
        FCollected->push_back({title, {}, {}});
        return;
    }
    // The cursor advances by exactly kSectionHeading in total, the amount checked here. The rule
    // runs 1.5 below the baseline to FSectionRight.
    EnsureSpace(kSectionHeading);
    FY += kSectionGap;
    UseFont(true, 10);
    InkAccent();
    Text(kLeftEdge, FY, title);
    Stroke(82, 159, 53);
    Rule(kLeftEdge, FY + 1.5, FSectionRight, FY + 1.5, 0.3);
    InkText();
    FY += kSectionHeading - kSectionGap;
}

void TPageFrame::LabelValue(const std::string& label, const std::string& value)
{
    // A value that is empty or only whitespace drops the whole row, label included.
    if (TrimText(value).empty())
        return;
    if (FCollected) {
        CollectingSection().Rows.emplace_back(label, value);
        return;
    }
    UseFont(false, 8.5);
    // Only the first line's space is ensured before the label, so the label and the first value
    // line stay on one page.
    const std::vector<std::string> lines = WrapLines(value, FValueWidth);
    EnsureSpace(LineHeight(8.5));
    UseFont(false, 8.5);
    InkMuted();
    // Labels are short fixed words except a supporting document's identifier, which could
    // otherwise run into the value column.
    Text(kLeftEdge, FY, FitWidth(label, LabelRoom()));
    InkText();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            EnsureSpace(LineHeight(8.5));
        UseFont(false, 8.5);
        InkText();
        Text(FValueX, FY, lines[i]);
        FY += LineHeight(8.5);
    }
}

void TPageFrame::WithValueWidth(double width, const TDrawing& drawing)
{
    const double usual = FValueWidth;
    // The width applies to the LabelValue rows drawn inside and is restored afterwards.
    FValueWidth = width;
    drawing(*this);
    FValueWidth = usual;
}

void TPageFrame::InColumn(double right, double valueX, const TDrawing& drawing)
{
    const double usualX = FValueX;
    const double usualWidth = FValueWidth;
    const double usualRight = FSectionRight;
    FValueX = valueX;
    // Values fill the column from valueX to right, and section rules end at right as well.
    FValueWidth = right - valueX;
    FSectionRight = right;
    drawing(*this);
    FValueX = usualX;
    FValueWidth = usualWidth;
    FSectionRight = usualRight;
}
