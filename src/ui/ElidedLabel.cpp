/*
 * Paints the label's text on one line, cut at the right with an ellipsis to the width of the
 * contents rectangle, while the whole text stays in the label.
 */
#include "ui/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

TElidedLabel::TElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void TElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(), shown,
                          foregroundRole());
}

QSize TElidedLabel::minimumSizeHint() const
{
    // A minimum width of 0 lets layouts shrink the label to nothing; the height is still QLabel's.
    return QSize(0, QLabel::minimumSizeHint().height());
}
