/*
 * A proxy over Fusion that paints combo box frames and check box and radio indicators from the
 * dark style tree; all other drawing is passed on to Fusion unchanged. The constructor reads every
 * colour, bitmap list and the combo box fill property into members once, so painting never goes
 * back to the tree. brushOf turns a stored brush property into a QBrush for the rectangle being
 * painted, drawBitmap paints a bitmap list, and centred places a mark in the middle of a box.
 */
#include "ui/theme/DarkWidgetStyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

#include "ui/theme/StyleReader.h"

namespace {

// A brush property as a Qt brush over area: a solid colour or a vertical gradient.
QBrush brushOf(const TStyleProperty* property, const QRectF& area)
{
    const TStyleProperty* points = property && property->Object ? property->Object->Find("Points") : nullptr;
    if (!points || points->Items.empty())
        return QColor::fromRgba(StyleColorOf(property, 0xff808080));
    // The gradient is tied to the area's own top and bottom in painter coordinates, so it has to
    // be built anew for each rectangle.
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    for (const auto& point : points->Items) {
        const TStyleProperty* offset = point->Find("Offset");
        // QGradient accepts stop positions only from 0 to 1, so offsets from the tree are clamped
        // into that range.
        gradient.setColorAt(std::clamp(offset ? offset->Number : 0.0, 0.0, 1.0),
                            QColor::fromRgba(StyleColorOf(point->Find("Color"), 0)));
    }
    return gradient;
}

// Draws the largest of a multi-resolution bitmap's pictures into target, smoothly scaled.
void drawBitmap(QPainter* painter, const std::vector<QImage>& bitmaps, const QRectF& target)
{
    if (bitmaps.empty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The last picture in the list is the one drawn, scaled smoothly into target; save and restore
    // keep the render hint from leaking to the caller.
    painter->drawImage(target, bitmaps.back());
    painter->restore();
}

QRectF centred(const QRectF& area, QSizeF size)
{
    return QRectF(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(),
                  size.height());
}

class TDarkWidgetStyle : public QProxyStyle {
public:
    // The proxy takes ownership of the Fusion base style it creates here.
    explicit TDarkWidgetStyle(const TStyleElement& style) : QProxyStyle(QStyleFactory::create("Fusion"))
    {
        const TStyleReader read(style);
        m_fill = read.color("checkboxstyle", {"Fill"});
        m_stroke = read.color("checkboxstyle", {"Stroke"});
        m_hot = read.color("checkboxstyle", {"HotColor"});
        m_check = read.bitmaps("checkboxstyle", "Check");
        m_dot = read.bitmaps("radiobuttonstyle", "Dot");
        m_arrow = read.bitmaps("comboboxstyle", "Arrow");
        // The fill is copied as a whole property rather than a colour, so a gradient survives;
        // when absent, the default-constructed property is used.
        if (const TStyleProperty* fill = read.property("comboboxstyle", {"Fill"}))
            m_comboFill = *fill;
        m_comboStroke = read.color("comboboxstyle", {"Stroke"});
        m_comboHot = read.color("comboboxstyle", {"HotColor"});
        m_comboFocus = read.color("comboboxstyle", {"FocusedColor"});
        m_radius = read.number("buttonstyle", "XRadius", 4);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control != CC_ComboBox) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // The half-pixel inset keeps the 1px pen inside the rectangle and on pixel centres, which
        // gives crisp antialiased edges.
        const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool enabled = option->state & State_Enabled;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setOpacity(enabled ? 1.0 : 0.45);
        // The hover colour applies only while the control is enabled; disabled combo boxes keep
        // the tree's brush, drawn at 45 % opacity.
        const QBrush fill = (option->state & State_MouseOver) && enabled ? QBrush(QColor::fromRgba(m_comboHot))
                                                                         : brushOf(&m_comboFill, box);
        painter->setBrush(fill);
        painter->setPen(QPen(QColor::fromRgba(option->state & State_HasFocus ? m_comboFocus : m_comboStroke), 1));
        painter->drawRoundedRect(box, m_radius, m_radius);
        if (!m_arrow.empty()) {
            // The arrow is centred in a 22px strip at the right edge, at the size of the list's
            // first picture.
            const QRectF arrowArea(box.right() - 22, box.top(), 22, box.height());
            drawBitmap(painter, m_arrow, centred(arrowArea, QSizeF(m_arrow.front().size())));
        }
        painter->restore();
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        switch (element) {
        case PE_IndicatorCheckBox:
        case PE_IndicatorRadioButton:
            drawIndicator(element == PE_IndicatorRadioButton, option, painter);
            return;
        default:
            break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    void drawIndicator(bool round, const QStyleOption* option, QPainter* painter) const
    {
        const bool enabled = option->state & State_Enabled;
        const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setOpacity(enabled ? 1.0 : 0.45);
        // Hover and keyboard focus both raise the border to the hot colour.
        const bool hot = option->state & (State_MouseOver | State_HasFocus);
        painter->setPen(QPen(QColor::fromRgba(hot ? m_hot : m_stroke), 1));
        painter->setBrush(QColor::fromRgba(m_fill));
        if (round)
            painter->drawEllipse(box);
        else
            painter->drawRoundedRect(box, 3, 3);
        if (option->state & State_On) {
            const std::vector<QImage>& mark = round ? m_dot : m_check;
            // The mark fills at most 45 % of a radio box or 72 % of a check box, keeping its
            // aspect ratio; a 14px check box allows a mark of about 10px. With no bitmaps the size
            // is empty and drawBitmap draws nothing.
            const double inner = box.width() * (round ? 0.45 : 0.72);
            const QSizeF size =
                mark.empty() ? QSizeF() : QSizeF(mark.front().size()).scaled(inner, inner, Qt::KeepAspectRatio);
            drawBitmap(painter, mark, centred(box, size));
        } else if (option->state & State_NoChange) {
            // A partly checked box shows a 2px bar, half the box's width, in the hot colour.
            painter->fillRect(centred(box, QSizeF(box.width() * 0.5, 2)), QColor::fromRgba(m_hot));
        }
        painter->restore();
    }

    QRgb m_fill = 0, m_stroke = 0, m_hot = 0;
    std::vector<QImage> m_check, m_dot, m_arrow;
    TStyleProperty m_comboFill;
    QRgb m_comboStroke = 0, m_comboHot = 0, m_comboFocus = 0;
    double m_radius = 4;
};

}  // namespace

// The caller receives a new style; ApplySkin passes it to QApplication::setStyle, which takes
// ownership of it.
QStyle* CreateDarkWidgetStyle(const TStyleElement& style)
{
    return new TDarkWidgetStyle(style);
}
