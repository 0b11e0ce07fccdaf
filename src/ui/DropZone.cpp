/*
 * Draws a rounded, outlined panel whose fill, outline colour and dash style come from SetLook, and
 * turns a left-button press followed by a release inside the panel into the clicked signal.
 * SetLook stores the look and schedules a repaint that paintEvent reads back, while FPressed
 * carries the press over to the release.
 */
#include "ui/DropZone.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr qreal CornerRadius = 12;
constexpr qreal OutlineWidth = 2;
}  // namespace

DropZone::DropZone(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void DropZone::SetLook(const QColor& fill, const QColor& outline, bool dashed)
{
    FFill = fill;
    FOutline = outline;
    FDashed = dashed;
    update();
}

void DropZone::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(FOutline, OutlineWidth, FDashed ? Qt::DashLine : Qt::SolidLine);
    painter.setPen(pen);
    painter.setBrush(FFill);
    // The pen is centred on the path, so with a width of 2 the rectangle moves in by 1 on each
    // side and the whole outline stays inside the widget.
    const qreal inset = OutlineWidth / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), CornerRadius, CornerRadius);
}

void DropZone::mousePressEvent(QMouseEvent* event)
{
    // Any other button clears the flag, so only a left press can lead to a click.
    FPressed = event->button() == Qt::LeftButton;
}

void DropZone::mouseReleaseEvent(QMouseEvent* event)
{
    // Like a button: the click counts only when the mouse is released over the zone.
    const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    if (click)
        emit clicked();
}
