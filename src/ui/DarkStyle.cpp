/*
 * Turns a parsed style tree of named elements and nested properties into three layers of Qt
 * styling: a QPalette, an application style sheet, and a QProxyStyle over Fusion that paints combo
 * boxes and check and radio indicators from the tree's fills and bitmaps. findPath and colorOf
 * resolve property paths and colours. TStyleReader wraps them with fallbacks, so a missing element
 * or property yields a fallback value instead of failing. PlatformStyleMetrics measures Fusion's
 * own control heights, and DarkStyleResource loads the tree's JSON after registering the library's
 * resources.
 */
#include "ui/DarkStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

// Q_INIT_RESOURCE must be called outside any namespace; the static library's resources are
// only linked in when something names them.
static void initThemeResources()
{
    // A function-local static runs the registration once, even when several threads call in, and
    // every later call skips it; done itself is never read.
    static const bool done = [] {
        Q_INIT_RESOURCE(themes);
        return true;
    }();
    (void)done;
}

QByteArray DarkStyleResource()
{
    initThemeResources();
    // The resource must be registered before this open, which is why initThemeResources comes
    // first; when the file cannot be opened the result is an empty byte array.
    QFile file(":/themes/darkstyle.json");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

double PlatformFontSize()
{
    // QFontInfo reports the pixel size of the font actually matched for the application's default
    // font.
    return QFontInfo(QFont()).pixelSize();
}

TStyleElement PlatformStyleMetrics()
{
    // The Fusion style is owned here and outlives every measuring widget, because each temporary
    // widget dies at the end of its add call, before platform is released. Like any QWidget, these
    // widgets need an existing QApplication.
    std::unique_ptr<QStyle> platform(QStyleFactory::create("Fusion"));
    TStyleElement root;
    // Taking QWidget&& lets each call pass a temporary widget; only its size-hint height under
    // Fusion is kept, as the element's FixedHeight.
    auto add = [&](const char* name, QWidget&& widget) {
        widget.setStyle(platform.get());
        TStyleElement element;
        element.StyleName = name;
        element.Class = "Control";
        element.FixedHeight = widget.sizeHint().height();
        root.Children.push_back(element);
    };
    add("buttonstyle", QPushButton("Ag"));
    add("defaultbuttonstyle", QPushButton("Ag"));
    add("editstyle", QLineEdit());
    add("comboboxstyle", QComboBox());
    return root;
}

static const TStyleProperty* findPath(const TStyleObject* object, const QStringList& path)
{
    // An empty path returns nullptr, since property starts null and the loop never runs.
    const TStyleProperty* property = nullptr;
    for (const QString& name : path) {
        if (!object)
            return nullptr;
        property = object->Find(name);
        if (!property)
            return nullptr;
        // Descends into the found property's object. When it has none and segments remain, the
        // next segment hits the null check above and the whole lookup fails. For {"TextSettings",
        // "Font", "Size"} the property Size is returned.
        object = property->Object.get();
    }
    return property;
}

// The colour of a property that is a colour, a solid brush or a gradient (its first point).
static QRgb colorOf(const TStyleProperty* property, QRgb fallback)
{
    if (!property)
        return fallback;
    // Checked in this order: a colour value itself, then a nested Color property, then the Color
    // of the first gradient point through a recursive call; anything else returns fallback.
    if (property->Type == TStyleProperty::TType::Color)
        return property->Color;
    if (!property->Object)
        return fallback;
    if (const TStyleProperty* color = property->Object->Find("Color"))
        return color->Color;
    if (const TStyleProperty* points = property->Object->Find("Points"); points && !points->Items.empty())
        return colorOf(points->Items.front()->Find("Color"), fallback);
    return fallback;
}

namespace {

// Reads the dark style tree by element name and property path.
class TStyleReader {
public:
    // Holds only a reference, so a reader must not outlive the tree; each reader in this file
    // lives for a single call.
    explicit TStyleReader(const TStyleElement& style) : m_style(style) {}

    const TStyleProperty* property(const char* element, const QStringList& path) const
    {
        // FindStyle picks the element by name; a missing element gives nullptr, which findPath
        // turns into a failed lookup.
        return findPath(m_style.FindStyle(element), path);
    }
    QRgb color(const char* element, const QStringList& path, QRgb fallback = 0xff808080) const
    {
        return colorOf(property(element, path), fallback);
    }
    QRgb textColor(const char* element) const { return color(element, {"TextSettings", "FontColor"}, 0xffe0e0e0); }
    int fontSize(const char* element) const
    {
        const TStyleProperty* size = property(element, {"TextSettings", "Font", "Size"});
        // The stored number is truncated to int; without a size, the platform's default pixel size
        // is used.
        return size ? int(size->Number) : int(PlatformFontSize());
    }
    double number(const char* element, const char* name, double fallback) const
    {
        const TStyleProperty* value = property(element, {name});
        return value ? value->Number : fallback;
    }
    double fixedHeight(const char* element) const
    {
        const TStyleElement* found = m_style.FindStyle(element);
        // Returns 0 when the element is missing, which verticalPadding then clamps to its minimum
        // of 1.
        return found ? found->FixedHeight : 0;
    }
    std::vector<QImage> bitmaps(const char* element, const char* name) const
    {
        const TStyleProperty* bitmap = property(element, {name});
        // Returns a copy of the bitmaps, empty when the property is missing.
        return bitmap ? bitmap->Bitmaps : std::vector<QImage>{};
    }

private:
    const TStyleElement& m_style;
};

QString css(QRgb color)
{
    // Writes each channel as an integer from 0 to 255, so red 255, green 128, blue 0 and alpha 255
    // become "rgba(255, 128, 0, 255)".
    return QString("rgba(%1, %2, %3, %4)").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color)).arg(qAlpha(color));
}

// A brush as a style-sheet background: a plain colour or a vertical gradient.
QString cssBrush(const TStyleProperty* property)
{
    const TStyleProperty* points = property && property->Object ? property->Object->Find("Points") : nullptr;
    // Without gradient points the brush collapses to a single colour, found by the same lookup as
    // colorOf.
    if (!points || points->Items.empty())
        return css(colorOf(property, 0xff808080));
    // The gradient runs from the top (y1 0) to the bottom (y2 1) of the styled box.
    QString gradient = "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1";
    for (const auto& point : points->Items) {
        const TStyleProperty* offset = point->Find("Offset");
        // Each point becomes a stop at its Offset (0 when absent) with its Color (0 when absent);
        // the offsets are written as stored.
        gradient += QString(", stop: %1 %2").arg(offset ? offset->Number : 0).arg(css(colorOf(point->Find("Color"), 0)));
    }
    return gradient + ")";
}

// Vertical padding that centres one line of text in the control's fixed height; padding
// instead of a minimum height, so that controls placed with explicit sizes keep them.
int verticalPadding(double fixedHeight, int fontSize)
{
    QFont font;
    font.setPixelSize(std::max(1, fontSize));
    const int lineHeight = QFontMetrics(font).height();
    // The 2 subtracts the 1px top and bottom border that the sheet gives buttons and edits. For
    // example, fixedHeight 32 and a 16px line give (32 - 2 - 16) / 2 = 7, a height of 0 clamps to
    // 1, and 60 clamps to 8.
    return std::clamp(int((fixedHeight - 2 - lineHeight) / 2), 1, 8);
}

}  // namespace

QPalette DarkPalette(const TStyleElement& style)
{
    // Every lookup has a fallback, so a tree missing any of these elements still yields a complete
    // palette.
    const TStyleReader read(style);
    const QColor window = read.color("backgroundstyle", {"Fill"});
    const QColor text = read.textColor("labelstyle");
    const QColor base = read.color("editstyle", {"Fill"});
    const QColor button = read.color("buttonstyle", {"Fill"});
    const QColor line = read.color("linefill", {"Color"});
    const QColor disabled = read.textColor("disabledtextstyle");
    const QColor highlight = read.color("selectionstyle", {"Fill"});

    // The two-colour constructor derives the other roles from button and window; the calls below
    // then set them role by role.
    QPalette palette(button, window);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, read.color("gridstyle", {"AlternateFill"}));
    palette.setColor(QPalette::Text, read.textColor("editstyle"));
    palette.setColor(QPalette::PlaceholderText, read.color("editstyle", {"TextSettings", "PromptColor"}));
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, read.textColor("buttonstyle"));
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, read.textColor("selectionstyle"));
    palette.setColor(QPalette::ToolTipBase, read.color("tooltipstyle", {"Fill"}));
    palette.setColor(QPalette::ToolTipText, read.textColor("tooltipstyle"));
    palette.setColor(QPalette::Link, read.textColor("linkstyle"));
    palette.setColor(QPalette::LinkVisited, read.textColor("linkstyle"));
    palette.setColor(QPalette::Light, read.color("buttonstyle", {"PressedColor"}));
    palette.setColor(QPalette::Midlight, read.color("buttonstyle", {"HotColor"}));
    palette.setColor(QPalette::Mid, line);
    palette.setColor(QPalette::Dark, line);
    palette.setColor(QPalette::Shadow, window);
    // Setting these only in the Disabled group leaves the Active and Inactive colours above
    // untouched; disabled Base and Button take the window colour.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Button, window);
    return palette;
}

QString DarkStyleSheet(const TStyleElement& style)
{
    const TStyleReader read(style);
    // These are short helpers: brush writes a solid or gradient background, color and text write a
    // plain rgba() value, and padding gives the centring padding for an element's fixed height and
    // font size.
    auto brush = [&](const char* element, const char* name) { return cssBrush(read.property(element, {name})); };
    auto color = [&](const char* element, const char* name) { return css(read.color(element, {name})); };
    auto text = [&](const char* element) { return css(read.textColor(element)); };
    auto padding = [&](const char* element) { return verticalPadding(read.fixedHeight(element), read.fontSize(element)); };
    const QString disabled = text("disabledtextstyle");
    // The XRadius of buttonstyle, 4 when absent, is also the corner radius of the combo box that
    // TDarkWidgetStyle paints.
    const QString radius = QString::number(read.number("buttonstyle", "XRadius", 4));

    QString sheet;
    // Each QString::arg call fills the lowest-numbered placeholders left. The four-string call
    // fills %1 to %4, and the two int calls then fill %5 and %6 in that order, so swapping them
    // would swap padding and font size.
    sheet += QString("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px;"
                     " padding: %5px 12px; font-size: %6px; }\n")
                 .arg(brush("buttonstyle", "Fill"), text("buttonstyle"), color("buttonstyle", "Stroke"), radius)
                 .arg(padding("buttonstyle")).arg(read.fontSize("buttonstyle"));
    sheet += QString("QPushButton:hover { background: %1; }\n").arg(color("buttonstyle", "HotColor"));
    sheet += QString("QPushButton:pressed { background: %1; }\n").arg(color("buttonstyle", "PressedColor"));
    sheet += QString("QPushButton:focus { border-color: %1; }\n").arg(color("buttonstyle", "FocusedColor"));
    // :default matches the push button marked as default, which takes its own fill, text and
    // border from defaultbuttonstyle.
    sheet += QString("QPushButton:default { background: %1; color: %2; border-color: %3; }\n")
                 .arg(brush("defaultbuttonstyle", "Fill"), text("defaultbuttonstyle"), color("defaultbuttonstyle", "Stroke"));
    sheet += QString("QPushButton:default:hover { background: %1; }\n").arg(color("defaultbuttonstyle", "HotColor"));
    sheet += QString("QPushButton:default:pressed { background: %1; }\n").arg(color("defaultbuttonstyle", "PressedColor"));
    sheet += QString("QPushButton:disabled { background: %1; color: %2; border-color: %3; }\n")
                 .arg(color("backgroundstyle", "Fill"), disabled, color("linefill", "Color"));

    sheet += QString("QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 4px;"
                     " padding: %4px 6px; font-size: %5px; selection-background-color: %6; }\n")
                 .arg(brush("editstyle", "Fill"), text("editstyle"), color("editstyle", "Stroke"))
                 .arg(padding("editstyle")).arg(read.fontSize("editstyle")).arg(color("selectionstyle", "Fill"));
    sheet += QString("QLineEdit:focus { border-color: %1; }\n").arg(color("editstyle", "FocusedColor"));
    sheet += QString("QLineEdit:disabled { color: %1; background: %2; border-color: %3; }\n")
                 .arg(disabled, color("backgroundstyle", "Fill"), color("linefill", "Color"));
    // Multi-line editors reuse the edit fill but take the line colour for their border, and get no
    // padding or font size.
    sheet += QString("QPlainTextEdit, QTextEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 4px; }\n")
                 .arg(brush("editstyle", "Fill"), text("editstyle"), color("linefill", "Color"));

    // The drop-down list's own box is painted by the widget style, which draws the tree's arrow bitmap.
    sheet += QString("QComboBox QAbstractItemView { background: %1; color: %2; border: 1px solid %3;"
                     " selection-background-color: %4; selection-color: %5; outline: 0; }\n")
                 .arg(brush("comboboxstyle", "Popup"), text("comboboxstyle"), color("linefill", "Color"),
                      color("selectionstyle", "Fill"), text("selectionstyle"));

    sheet += QString("QCheckBox, QRadioButton { color: %1; font-size: %2px; spacing: 8px; }\n")
                 .arg(text("checkboxstyle")).arg(read.fontSize("checkboxstyle"));
    sheet += QString("QCheckBox:disabled, QRadioButton:disabled { color: %1; }\n").arg(disabled);

    // %4 appears twice and both places receive the line colour, so the grid lines and the outer
    // border match.
    sheet += QString("QTableView, QTableWidget, QListView { background: %1; alternate-background-color: %2; color: %3;"
                     " gridline-color: %4; border: 1px solid %4; font-size: %5px; selection-background-color: %6;"
                     " selection-color: %7; }\n")
                 .arg(brush("gridstyle", "Fill"), color("gridstyle", "AlternateFill"), text("gridstyle"),
                      color("linefill", "Color"))
                 .arg(read.fontSize("gridstyle"))
                 .arg(color("selectionstyle", "Fill"), text("selectionstyle"));
    sheet += QString("QHeaderView::section { background: %1; color: %2; border: none; border-right: 1px solid %3;"
                     " border-bottom: 1px solid %3; padding: 4px 6px; font-size: %4px; }\n")
                 .arg(brush("headerstyle", "Fill"), text("headerstyle"), color("linefill", "Color"))
                 .arg(read.fontSize("headerstyle"));
    sheet += QString("QTableCornerButton::section { background: %1; border: none; }\n").arg(brush("headerstyle", "Fill"));

    sheet += QString("QScrollBar:vertical { background: %1; width: 12px; margin: 0; }\n"
                     "QScrollBar:horizontal { background: %1; height: 12px; margin: 0; }\n")
                 .arg(brush("scrollbarstyle", "Track"));
    sheet += QString("QScrollBar::handle { background: %1; border-radius: 4px; margin: 2px; min-height: 24px; min-width: 24px; }\n")
                 .arg(brush("scrollbarstyle", "Thumb"));
    sheet += QString("QScrollBar::handle:hover { background: %1; }\n").arg(color("scrollbarstyle", "HotColor"));
    // Zero-sized add-line and sub-line remove the arrow buttons, and transparent page areas let
    // the track brush show around the handle.
    sheet += "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n"
             "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n";

    sheet += QString("QToolTip { background: %1; color: %2; border: 1px solid %3; padding: 3px; font-size: %4px; }\n")
                 .arg(brush("tooltipstyle", "Fill"), text("tooltipstyle"), color("tooltipstyle", "Stroke"))
                 .arg(read.fontSize("tooltipstyle"));
    return sheet;
}

namespace {

// A brush property as a Qt brush over area: a solid colour or a vertical gradient.
QBrush brushOf(const TStyleProperty* property, const QRectF& area)
{
    // Mirrors cssBrush for direct painting; without points, the property's colour is used.
    const TStyleProperty* points = property && property->Object ? property->Object->Find("Points") : nullptr;
    if (!points || points->Items.empty())
        return QColor::fromRgba(colorOf(property, 0xff808080));
    // The gradient runs from the top-left to the bottom-left of area, so it is vertical and spans
    // exactly the painted box.
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    for (const auto& point : points->Items) {
        const TStyleProperty* offset = point->Find("Offset");
        // Offsets are clamped into 0 to 1, the range setColorAt accepts; a missing offset becomes
        // 0 and a missing colour becomes 0.
        gradient.setColorAt(std::clamp(offset ? offset->Number : 0.0, 0.0, 1.0),
                            QColor::fromRgba(colorOf(point->Find("Color"), 0)));
    }
    return gradient;
}

// Draws the largest of a multi-resolution bitmap's pictures into target, smoothly scaled.
void drawBitmap(QPainter* painter, const std::vector<QImage>& bitmaps, const QRectF& target)
{
    if (bitmaps.empty())
        return;
    painter->save();
    // save and restore keep the smoothing hint from leaking into the caller's later drawing.
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, bitmaps.back());
    painter->restore();
}

QRectF centred(const QRectF& area, QSizeF size)
{
    // For example, area (0, 0, 22, 30) and size 10 × 6 give the rectangle (6, 12, 10, 6).
    return QRectF(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(), size.height());
}

class TDarkWidgetStyle : public QProxyStyle {
public:
    // QProxyStyle takes ownership of the Fusion base style. Every colour and bitmap is copied once
    // here, so later changes to the tree do not reach the style.
    explicit TDarkWidgetStyle(const TStyleElement& style) : QProxyStyle(QStyleFactory::create("Fusion"))
    {
        const TStyleReader read(style);
        m_fill = read.color("checkboxstyle", {"Fill"});
        m_stroke = read.color("checkboxstyle", {"Stroke"});
        m_hot = read.color("checkboxstyle", {"HotColor"});
        m_check = read.bitmaps("checkboxstyle", "Check");
        m_dot = read.bitmaps("radiobuttonstyle", "Dot");
        m_arrow = read.bitmaps("comboboxstyle", "Arrow");
        // The whole fill property is copied so that its gradient points survive; without one,
        // m_comboFill stays default-constructed.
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
        // Only the combo box is painted here; every other complex control goes to Fusion.
        if (control != CC_ComboBox) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // Insetting by half a pixel puts the 1px pen on pixel centres, so the antialiased border
        // stays sharp.
        const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool enabled = option->state & State_Enabled;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // A disabled combo box is drawn whole at 45% opacity rather than in separate colours.
        painter->setOpacity(enabled ? 1.0 : 0.45);
        // Hover shows the solid hot colour only while enabled; otherwise the stored fill, gradient
        // or solid, covers the box. Focus changes only the border colour.
        const QBrush fill = (option->state & State_MouseOver) && enabled ? QBrush(QColor::fromRgba(m_comboHot))
                                                                          : brushOf(&m_comboFill, box);
        painter->setBrush(fill);
        painter->setPen(QPen(QColor::fromRgba(option->state & State_HasFocus ? m_comboFocus : m_comboStroke), 1));
        painter->drawRoundedRect(box, m_radius, m_radius);
        if (!m_arrow.empty()) {
            // The arrow sits in a 22px strip at the right edge, sized like its first picture,
            // while drawBitmap paints the last picture scaled into that size.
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
            // Check boxes and radio buttons share one painter; every other primitive falls through
            // to Fusion.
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
        // Both hover and focus switch the border to the hot colour.
        const bool hot = option->state & (State_MouseOver | State_HasFocus);
        painter->setPen(QPen(QColor::fromRgba(hot ? m_hot : m_stroke), 1));
        painter->setBrush(QColor::fromRgba(m_fill));
        if (round)
            painter->drawEllipse(box);
        else
            painter->drawRoundedRect(box, 3, 3);
        if (option->state & State_On) {
            const std::vector<QImage>& mark = round ? m_dot : m_check;
            // The mark fills 72% of the box width for a check and 45% for a dot, keeping its
            // aspect ratio: a 15px box and a 12 × 10 check give 10.8 × 9. With no bitmaps the size
            // is empty and nothing is drawn.
            const double inner = box.width() * (round ? 0.45 : 0.72);
            const QSizeF size = mark.empty() ? QSizeF() : QSizeF(mark.front().size()).scaled(inner, inner, Qt::KeepAspectRatio);
            drawBitmap(painter, mark, centred(box, size));
        } else if (option->state & State_NoChange) {
            // The partially checked state draws a bar half the box wide and 2px high in the hot
            // colour instead of a mark.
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

QStyle* CreateDarkWidgetStyle(const TStyleElement& style)
{
    // The caller owns the returned style.
    return new TDarkWidgetStyle(style);
}
