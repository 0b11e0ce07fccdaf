// A QR code as vector graphics for a PDF page: the dark modules become filled rectangles,
// neighbours merged, so the code stays sharp at any zoom and costs a few hundred operators.
#pragma once

#include <vector>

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

// A filled rectangle on the page, in mm from the page's top left corner.
struct TPageRectMm {
    double X = 0;
    double Y = 0;
    double W = 0;
    double H = 0;
};

// Side of one module (mm) when the code with its quiet zone fills a square of side `size`.
double QrModuleSize(const TQrMatrix& matrix, double size);

// The dark modules of the code whose square of side `size` (mm), quiet zone included, has its
// top left corner at (x, y). The quiet zone is left to the white page.
std::vector<TPageRectMm> QrPageRects(const TQrMatrix& matrix, double x, double y, double size);
