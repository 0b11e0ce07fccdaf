/*
 * Turns a page's content stream back into texts, lines and filled rectangles in mm from the
 * top-left corner, so layout tests can compare positions. ReadPage walks the stream line by line.
 * It carries the current fill and stroke colours forward from the colour operators to later texts,
 * rules and rectangles. A line starting with "BT " is one whole text object. Any other line is
 * split into tokens and chosen by its final operator. CodeOn then sums up the black rectangles
 * that ReadPage collected.
 */
#include "PageReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "PdfTestFiles.h"

namespace {

// A4 height in points, which is 297 mm; PDF y grows upward from the bottom edge, so every y is
// flipped against it.
constexpr double kPageHeightPt = 841.89;

double ToMm(double pt)
{
    // 72 pt to the inch and 25.4 mm to the inch, rounded to hundredths so tests can compare
    // exactly: 72 pt gives 25.4 mm.
    return std::round(pt * 25.4 / 72 * 100) / 100;
}
double PageYToMm(double pt)
{
    // For example, y = 841.89 pt (the top edge) gives 0 mm, and y = 0 gives 297 mm.
    return ToMm(kPageHeightPt - pt);
}

double Number(const std::string& token)
{
    double value = 0;
    // from_chars leaves value untouched when it cannot parse, so a bad token reads as 0.
    std::from_chars(token.data(), token.data() + token.size(), value);
    return value;
}

int Component(const std::string& token)
{
    // Scales a 0 to 1 colour operand to 0 to 255: 1 gives 255, 0.5 gives 127.5, which rounds to
    // 128.
    return static_cast<int>(std::lround(Number(token) * 255));
}

std::vector<std::string> Tokens(const std::string& line)
{
    std::vector<std::string> tokens;
    std::string token;
    // Only spaces separate tokens; runs of spaces yield no empty tokens.
    for (char c : line) {
        if (c == ' ') {
            if (!token.empty())
                tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty())
        tokens.push_back(token);
    return tokens;
}

}  // namespace

const TPageText* TPageDrawing::Find(const std::string& text) const
{
    for (const TPageText& t : Texts)
        if (t.Text == text)
            return &t;
    return nullptr;
}

const TPageText* TPageDrawing::FindContaining(const std::string& part) const
{
    for (const TPageText& t : Texts)
        if (t.Text.find(part) != std::string::npos)
            return &t;
    return nullptr;
}

std::string TPageDrawing::AllText() const
{
    std::string all;
    for (const TPageText& t : Texts)
        all += t.Text + "\n";
    return all;
}

TPageDrawing ReadPage(const TPdfDocument& doc, int index)
{
    TPageDrawing page;
    TRgb fill{0, 0, 0};
    TRgb stroke{0, 0, 0};
    std::istringstream content(doc.PageContent(index));
    std::string line;
    while (std::getline(content, line)) {
        // The head is cut before the first " <" so that glyph strings never become tokens: head[1]
        // is "/F1", head[2] the size, head[4] and head[5] the Td position.
        if (line.rfind("BT ", 0) == 0) {
            // BT /F1 10 Tf x y Td <ids> Tj [/F3 10 Tf <ids> Tj ...] ET
            const std::vector<std::string> head = Tokens(line.substr(0, line.find(" <")));
            TPageText text;
            text.Font = head[1].substr(1);
            text.Size = Number(head[2]);
            text.X = ToMm(Number(head[4]));
            text.Y = PageYToMm(Number(head[5]));
            text.Text = ShownText(doc, line);
            text.Color = fill;
            page.Texts.push_back(text);
            continue;
        }
        const std::vector<std::string> t = Tokens(line);
        if (t.empty())
            continue;
        // Operands come first and the operator last, so the token count tells one form of an
        // operator from another.
        const std::string& op = t.back();
        if (op == "rg" && t.size() == 4)
            fill = {Component(t[0]), Component(t[1]), Component(t[2])};
        else if (op == "RG" && t.size() == 4)
            stroke = {Component(t[0]), Component(t[1]), Component(t[2])};
        else if (op == "S" && t.size() == 9)
            page.Lines.push_back({ToMm(Number(t[2])), PageYToMm(Number(t[3])), ToMm(Number(t[5])),
                                  PageYToMm(Number(t[6])), ToMm(Number(t[0])), stroke});
        else if (op == "f" && t.size() == 6) {
            // A filled "x y w h re f" rectangle gives its lower edge; flipping that and
            // subtracting h gives the top edge in mm.
            const double h = ToMm(Number(t[3]));
            page.Rects.push_back({ToMm(Number(t[0])), std::round((PageYToMm(Number(t[1])) - h) * 100) / 100,
                                  ToMm(Number(t[2])), h, fill});
        }
    }
    return page;
}

TCodeBox CodeOn(const TPageDrawing& page)
{
    TCodeBox box;
    // Only pure black counts, compared exactly; with no such rectangle the box keeps Left and Top
    // at 1e9 and Modules at 0.
    for (const TPageRect& r : page.Rects)
        if (r.Color == TRgb{0, 0, 0}) {
            box.Left = std::min(box.Left, r.X);
            box.Top = std::min(box.Top, r.Y);
            box.Right = std::max(box.Right, r.X + r.W);
            box.Bottom = std::max(box.Bottom, r.Y + r.H);
            ++box.Modules;
        }
    return box;
}
