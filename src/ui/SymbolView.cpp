/*
 * Repaints the shared symbol across its own width on every paint and lets mouse events pass to
 * widgets beneath.
 */
#include "ui/SymbolView.h"

#include <QPainter>

#include "ui/ProgramSymbol.h"

SymbolView::SymbolView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawSymbol(painter, QRectF(rect()));
}
