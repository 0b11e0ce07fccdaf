/*
 * Renders the shared vector symbol into square images and collects several sizes in one icon, from
 * which the desktop picks what it needs.
 */
#include "ui/ProgramIcon.h"

#include <QPainter>

#include "ui/ProgramSymbol.h"

QImage ProgramSymbolImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawSymbol(painter, QRectF(0, 0, size, size));
    return image;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(ProgramSymbolImage(size)));
    return icon;
}
