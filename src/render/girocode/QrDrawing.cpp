/*
 * Turns a QR matrix into page rectangles: QrModuleRects merges dark runs row by row, and
 * QrPageRects scales them by QrModuleSize and shifts them past the quiet zone.
 */
#include "render/girocode/QrDrawing.h"

#include <map>
#include <utility>

std::vector<TModuleRect> QrModuleRects(const TQrMatrix& matrix)
{
    std::vector<TModuleRect> done;
    // Rectangles still growing downwards, keyed by their first column and width.
    std::map<std::pair<int, int>, TModuleRect> open;
    // The extra pass at row == Size() finds no runs, so every rectangle still open is moved to
    // done.
    for (int row = 0; row <= matrix.Size(); ++row) {
        std::map<std::pair<int, int>, TModuleRect> next;
        for (int column = 0; row < matrix.Size() && column < matrix.Size();) {
            if (!matrix.IsDark(row, column)) {
                ++column;
                continue;
            }
            int end = column;
            while (end < matrix.Size() && matrix.IsDark(row, end))
                ++end;
            const std::pair<int, int> key{column, end - column};
            // A run extends the rectangle above only with the same first column and width; open
            // rectangles left unmatched in this row are finished after it.
            if (auto above = open.find(key); above != open.end()) {
                ++above->second.Height;
                next.insert(*above);
                open.erase(above);
            } else {
                next.emplace(key, TModuleRect{column, row, end - column, 1});
            }
            column = end;
        }
        for (const auto& [key, rect] : open)
            done.push_back(rect);
        open = std::move(next);
    }
    return done;
}

double QrModuleSize(const TQrMatrix& matrix, double size)
{
    // With 25 modules and size 33, each module is 33 / (25 + 8) = 1 mm.
    return size / (matrix.Size() + 2 * kQrQuietZone);
}

std::vector<TPageRectMm> QrPageRects(const TQrMatrix& matrix, double x, double y, double size)
{
    const double module = QrModuleSize(matrix, size);
    const double left = x + kQrQuietZone * module;
    const double top = y + kQrQuietZone * module;
    std::vector<TPageRectMm> rects;
    for (const TModuleRect& r : QrModuleRects(matrix))
        rects.push_back({left + r.Column * module, top + r.Row * module, r.Width * module, r.Height * module});
    return rects;
}
