#include "render/PageFrame.h"

#include "base/AsciiText.h"
#include "render/RenderText.h"

TPageFrame::TPageFrame(TPdfDocument& doc, TPdfFont* regular, TPdfFont* bold)
    : FDoc(doc), FRegular(regular), FBold(bold)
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

void TPageFrame::SetRepeatedHeader(TDrawing header)
{
    FRepeatedHeader = std::move(header);
}

void TPageFrame::ClearRepeatedHeader()
{
    FRepeatedHeader = nullptr;
}

void TPageFrame::EnsureSpace(double height)
{
    // The cursor is a sum of many line pitches; the allowance keeps a unit that ends exactly
    // on the limit from breaking because of the rounding of that sum.
    if (!FMeasuring && FY + height > FBottomLimit + 1e-7)
        ContinuationPage();
}

void TPageFrame::ContinuationPage()
{
    FDoc.NewPage();
    if (FRunningHeader)
        FRunningHeader(*this);
    InkText();
    FY = kContinuationTop;
    if (FRepeatedHeader)
        FRepeatedHeader(*this);
}

double TPageFrame::Measure(const TDrawing& drawing)
{
    const double top = FY;
    const bool wasMeasuring = FMeasuring;
    const TDrawing repeated = FRepeatedHeader;
    FMeasuring = true;
    drawing(*this);
    const double height = FY - top;
    FMeasuring = wasMeasuring;
    FRepeatedHeader = repeated;
    FY = top;
    return height;
}

void TPageFrame::UseFont(bool bold, double size)
{
    FDoc.SetFont(bold ? FBold : FRegular, size);
}

void TPageFrame::InkText() { Fill(25, 25, 25); }
void TPageFrame::InkMuted() { Fill(105, 105, 105); }
void TPageFrame::InkAccent() { Fill(82, 159, 53); }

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

double TPageFrame::LineHeight(double size) { return size * 0.43; }

void TPageFrame::Text(double x, double y, const std::string& text)
{
    if (!FMeasuring)
        FDoc.TextOut(x, y, text);
}

void TPageFrame::TextRight(double xRight, double y, const std::string& text)
{
    if (!FMeasuring)
        FDoc.TextRight(xRight, y, text);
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
    for (char c : text)
        if (c != '\r')
            withoutReturns += c;

    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = withoutReturns.find('\n', start);
        const std::string piece = withoutReturns.substr(start, end == std::string::npos ? std::string::npos : end - start);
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
    UseFont(bold, size);
    for (const std::string& line : WrapLines(text, width)) {
        EnsureSpace(LineHeight(size));
        UseFont(bold, size);
        if (muted)
            InkMuted();
        else
            InkText();
        Text(x, FY, line);
        FY += LineHeight(size);
    }
    InkText();
}

void TPageFrame::SectionTitle(const std::string& title)
{
    EnsureSpace(16);
    FY += 4;
    UseFont(true, 10);
    InkAccent();
    Text(kLeftEdge, FY, title);
    Stroke(82, 159, 53);
    Rule(kLeftEdge, FY + 1.5, kRightEdge, FY + 1.5, 0.3);
    InkText();
    FY += 6.5;
}

void TPageFrame::LabelValue(const std::string& label, const std::string& value)
{
    if (TrimText(value).empty())
        return;
    UseFont(false, 8.5);
    const std::vector<std::string> lines = WrapLines(value, 125);
    EnsureSpace(LineHeight(8.5));
    UseFont(false, 8.5);
    InkMuted();
    // Labels are short fixed words except a supporting document's identifier, which could
    // otherwise run into the value column.
    Text(kLeftEdge, FY, FitWidth(label, 43));
    InkText();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            EnsureSpace(LineHeight(8.5));
        UseFont(false, 8.5);
        InkText();
        Text(65, FY, lines[i]);
        FY += LineHeight(8.5);
    }
}
