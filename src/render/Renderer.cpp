#include "render/Renderer.h"

#include "base/AsciiText.h"
#include "render/GermanFormat.h"
#include "render/RenderText.h"
#include "render/Utf8Text.h"

TRenderer::TRenderer(const TXInvoice& inv, const std::string& fontFamily)
    : Doc(std::make_unique<TPdfDocument>()), Inv(inv)
{
    FReg = Doc->AddFont(fontFamily, false);
    FBold = Doc->AddFont(fontFamily, true);
}

void TRenderer::UseFont(bool bold, double size)
{
    Doc->SetFont(bold ? FBold : FReg, size);
}

void TRenderer::InkText() { Doc->SetColor(25, 25, 25); }
void TRenderer::InkMuted() { Doc->SetColor(105, 105, 105); }
void TRenderer::InkAccent() { Doc->SetColor(82, 159, 53); }

double TRenderer::LineHeight(double size) { return size * 0.43; }

std::string TRenderer::FmtMoney(double value) const
{
    return FmtAmount(value) + " " + Inv.Currency;
}

std::vector<std::string> TRenderer::WrapLines(const std::string& text, double width)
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
        for (std::string& line : Doc->WrapText(piece, width))
            lines.push_back(std::move(line));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

void TRenderer::EnsureSpace(double height)
{
    // Y is a sum of many line pitches; the allowance keeps a unit that ends exactly on the
    // limit from breaking because of the rounding of that sum.
    if (Y + height > kBottomLimit + 1e-7)
        ContinuationPage();
}

void TRenderer::ContinuationPage()
{
    Doc->NewPage();
    const std::string running =
        Inv.DocTypeText() + " Nr. " + Inv.Number + " vom " + FmtDate(Inv.IssueDate) + " \u2013 Fortsetzung";
    UseFont(false, 9);
    const double runningStart = kRightEdge - Doc->TextWidth(running);
    // The seller's name gives way to the running title rather than running into it.
    UseFont(true, 9);
    InkText();
    Doc->TextOut(kLeftEdge, 14,
                 FitWidth(PartyDisplayName(Inv.Seller), runningStart - 4 - kLeftEdge));
    UseFont(false, 9);
    InkMuted();
    Doc->TextOut(runningStart, 14, running);
    Doc->SetStrokeColor(200, 200, 200);
    Doc->Line(kLeftEdge, 16.5, kRightEdge, 16.5, 0.2);
    InkText();
    Y = kContinuationTop;
    if (InTable)
        TableHeader();
}

void TRenderer::Paragraph(const std::string& text, bool bold, bool muted, double x, double width, double size)
{
    UseFont(bold, size);
    for (const std::string& line : WrapLines(text, width)) {
        EnsureSpace(LineHeight(size));
        UseFont(bold, size);
        if (muted)
            InkMuted();
        else
            InkText();
        Doc->TextOut(x, Y, line);
        Y += LineHeight(size);
    }
    InkText();
}

void TRenderer::SectionTitle(const std::string& title)
{
    EnsureSpace(16);
    Y += 4;
    UseFont(true, 10);
    InkAccent();
    Doc->TextOut(kLeftEdge, Y, title);
    Doc->SetStrokeColor(82, 159, 53);
    Doc->Line(kLeftEdge, Y + 1.5, kRightEdge, Y + 1.5, 0.3);
    InkText();
    Y += 6.5;
}

void TRenderer::LabelValue(const std::string& label, const std::string& value)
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
    Doc->TextOut(kLeftEdge, Y, FitWidth(label, 43));
    InkText();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            EnsureSpace(LineHeight(8.5));
        UseFont(false, 8.5);
        InkText();
        Doc->TextOut(65, Y, lines[i]);
        Y += LineHeight(8.5);
    }
}

std::string TRenderer::FitWidth(const std::string& text, double maxWidth)
{
    // Control characters are drawn as blanks but measure nothing; as blanks they measure
    // what they take on the page.
    std::string flat = text;
    for (char& c : flat)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return ShortenToWidth(flat, maxWidth, [this](const std::string& s) { return Doc->TextWidth(s); });
}

void TRenderer::DrawPages()
{
    DrawHeader();
    DrawLines();
    DrawTotals();
    DrawPayment();
    DrawDetails();
    DrawFooters();
}
