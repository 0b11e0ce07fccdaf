// Draws a QR code as vector graphics on a PDF page: the dark modules become filled rectangles,
// neighbours merged, so the code stays sharp at any zoom and costs a few hundred operators.
#pragma once

#include <vector>

#include "pdf/PdfDocument.h"
#include "render/girocode/QrMatrix.h"

// Modules a QR code needs as light margin on every side.
inline constexpr int kQrQuietZone = 4;

// A block of dark modules, in modules from the symbol's top left corner.
struct TModuleRect {
    int Column = 0;
    int Row = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TModuleRect&) const = default;
};

// The dark modules as rectangles that cover each exactly once: horizontal runs of a row,
// and runs of the same columns in consecutive rows joined into one rectangle.
std::vector<TModuleRect> QrModuleRects(const TQrMatrix& matrix);

// Draws the code in black with its quiet zone inside the square of side `size` (mm) whose top
// left corner is (x, y). The quiet zone is left to the white page; the fill colour stays black.
void DrawQrCode(TPdfDocument& doc, const TQrMatrix& matrix, double x, double y, double size);
