/*
 * Draws the program symbol with vector calls only, so it scales to any size: every position, pen
 * width and font size is a fraction of the rect's width s, placed through at(). Layers are painted
 * back to front: gradient tile, page with folded corner, three text lines, band, and the label
 * over the band. Saving and restoring the painter leaves the caller's pen, brush and font as they
 * were.
 */
#include "ui/ProgramSymbol.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

void DrawSymbol(QPainter& painter, const QRectF& rect)
{
    const double s = rect.width();
    // Only the width sets the scale; at(0.5, 0.5) on a rect 64 wide lies 32 pixels right of and
    // below its top left.
    auto at = [&](double a, double b) { return QPointF(rect.left() + a * s, rect.top() + b * s); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const QRectF tile(rect.topLeft(), QSizeF(s, s));
    QLinearGradient gradient(tile.topLeft(), tile.bottomLeft());
    gradient.setColorAt(0, QColor::fromRgba(0xff6bbf4e));
    gradient.setColorAt(1, QColor::fromRgba(0xff367022));
    painter.setBrush(gradient);
    painter.drawRoundedRect(tile, 0.2 * s, 0.2 * s);

    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({at(0.25, 0.14), at(0.61, 0.14), at(0.75, 0.28), at(0.75, 0.86), at(0.25, 0.86)}));
    painter.setBrush(QColor::fromRgba(0xffc8d7c3));
    painter.drawPolygon(QPolygonF({at(0.61, 0.14), at(0.61, 0.28), at(0.75, 0.28)}));

    painter.setPen(QPen(QColor::fromRgba(0xff529f35), 0.035 * s, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(at(0.33, 0.33), at(0.67, 0.33));
    painter.drawLine(at(0.33, 0.43), at(0.67, 0.43));
    painter.drawLine(at(0.33, 0.53), at(0.52, 0.53));

    const QRectF band(at(0.17, 0.60), at(0.83, 0.80));
    painter.setPen(Qt::NoPen);
    painter.fillRect(band, QColor::fromRgba(0xffd63027));

    QFont font;
    font.setFamilies({QStringLiteral("Helvetica Neue"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    // Rounded to whole pixels; at 16 pixels 0.135 × 16 = 2.16 gives 2, and the minimum of 1 keeps
    // sizes below 4 from a zero font size.
    font.setPixelSize(std::max(1, int(std::lround(0.135 * s))));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("PDF"));
    painter.restore();
}
