// Reads back what the renderer drew on a page from the page's content-stream text, in the
// renderer's own units (mm from the top-left corner, UTF-8 text), so tests can check layout.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "pdf/PdfDocument.h"

using TRgb = std::array<int, 3>;

struct TPageText {
    double X = 0;  // left end of the baseline
    double Y = 0;  // baseline
    std::string Text;
    std::string Font;  // resource name: "F1" regular, "F2" bold
    double Size = 0;
    TRgb Color{};
};

struct TPageLine {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Width = 0;
    TRgb Color{};
};

struct TPageRect {
    double X = 0, Y = 0, W = 0, H = 0;  // top-left corner and size
    TRgb Color{};
};

struct TPageDrawing {
    std::vector<TPageText> Texts;
    std::vector<TPageLine> Lines;
    std::vector<TPageRect> Rects;

    // The first text that equals `text`, or nullptr.
    const TPageText* Find(const std::string& text) const;
    // The first text that contains `part`, or nullptr.
    const TPageText* FindContaining(const std::string& part) const;
    // All texts in drawing order, joined by line feeds (for failure messages).
    std::string AllText() const;
};

TPageDrawing ReadPage(const TPdfDocument& doc, int index);

// The extent of the black rectangles on a page, which are the modules of a drawn QR code.
struct TCodeBox {
    double Left = 1e9, Top = 1e9, Right = 0, Bottom = 0;
    int Modules = 0;
};
TCodeBox CodeOn(const TPageDrawing& page);

// Colours the renderer uses, as read back (0 to 255).
inline const TRgb kInkText{25, 25, 25};
inline const TRgb kInkMuted{105, 105, 105};
inline const TRgb kInkAccent{82, 159, 53};
