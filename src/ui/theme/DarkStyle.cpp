/*
 * Reads the dark base style from the program's resources and turns the adapted style tree into
 * what Qt applies: an application palette and a style sheet. DarkPalette and DarkStyleSheet each
 * look up values by element name ("buttonstyle", "editstyle" and so on) through a TStyleReader
 * over the same tree, so palette roles and sheet selectors share one set of colours. Colours are
 * written out as rgba() text, brushes as a plain colour or a vertical qlineargradient, and fixed
 * control heights as vertical padding. The resource has to be registered before it can be read,
 * which DarkStyleResource sees to on each call.
 */
#include "ui/theme/DarkStyle.h"
#include "ui/theme/StyleReader.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

// Q_INIT_RESOURCE must be called outside any namespace; the static library's resources are
// only linked in when something names them.
static void initThemeResources()
{
    // The function-local static runs the lambda only on the first call, so the resource is
    // registered once however often a dark skin is applied; later calls only touch the flag.
    static const bool done = [] {
        Q_INIT_RESOURCE(themes);
        return true;
    }();
    (void)done;
}

QByteArray DarkStyleResource()
{
    initThemeResources();
    QFile file(":/themes/darkstyle.json");
    // A resource that cannot be opened gives the caller an empty array rather than an error.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

namespace {

// Each channel, alpha included, is written as its 0–255 integer; 0xff3fb950, for example, becomes
// rgba(63, 185, 80, 255).
QString css(QRgb color)
{
    return QString("rgba(%1, %2, %3, %4)").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color)).arg(qAlpha(color));
}

// A brush as a style-sheet background: a plain colour or a vertical gradient.
QString cssBrush(const TStyleProperty* property)
{
    // A property with no object or no "Points" list is treated as a plain colour, and StyleColorOf
    // is handed mid grey as its fallback.
    const TStyleProperty* points = property && property->Object ? property->Object->Find("Points") : nullptr;
    if (!points || points->Items.empty())
        return css(StyleColorOf(property, 0xff808080));
    // The coordinates are relative to the widget's box, so the gradient always runs from its top
    // edge (y 0) to its bottom edge (y 1).
    QString gradient = "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1";
    for (const auto& point : points->Items) {
        const TStyleProperty* offset = point->Find("Offset");
        // Stops are appended in the tree's order; a point without Offset sits at 0, and one
        // without Color gets 0, which is fully transparent.
        gradient +=
            QString(", stop: %1 %2").arg(offset ? offset->Number : 0).arg(css(StyleColorOf(point->Find("Color"), 0)));
    }
    return gradient + ")";
}

// Vertical padding that centres one line of text in the control's fixed height; padding
// instead of a minimum height, so that controls placed with explicit sizes keep them.
int verticalPadding(double fixedHeight, int fontSize)
{
    QFont font;
    // setPixelSize needs a positive size, so a missing or zero font size is raised to 1.
    font.setPixelSize(std::max(1, fontSize));
    const int lineHeight = QFontMetrics(font).height();
    // The 2 takes off a 1px border at the top and at the bottom. For a fixed height of 24 and a
    // line height of 15: (24 - 2 - 15) / 2 = 3.5, truncated to 3, which is inside 1..8. Very short
    // or very tall controls are held to between 1 and 8 pixels.
    return std::clamp(int((fixedHeight - 2 - lineHeight) / 2), 1, 8);
}

}  // namespace

QPalette DarkPalette(const TStyleElement& style)
{
    const TStyleReader read(style);
    const QColor window = read.color("backgroundstyle", {"Fill"});
    const QColor text = read.textColor("labelstyle");
    const QColor base = read.color("editstyle", {"Fill"});
    const QColor button = read.color("buttonstyle", {"Fill"});
    const QColor line = read.color("linefill", {"Color"});
    const QColor disabled = read.textColor("disabledtextstyle");
    const QColor highlight = read.color("selectionstyle", {"Fill"});

    // The two-colour constructor derives every role from button and window; most of them are then
    // overwritten below with values taken from the tree.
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
    // The light and mid-light bevel roles take the button's pressed and hover colours, Mid and
    // Dark both take the line colour, and Shadow takes the window colour.
    palette.setColor(QPalette::Light, read.color("buttonstyle", {"PressedColor"}));
    palette.setColor(QPalette::Midlight, read.color("buttonstyle", {"HotColor"}));
    palette.setColor(QPalette::Mid, line);
    palette.setColor(QPalette::Dark, line);
    palette.setColor(QPalette::Shadow, window);
    // All disabled text roles share the disabled text colour, and disabled fields and buttons take
    // the window colour, so they sink into the background.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Button, window);
    return palette;
}

// Builds the sheet one widget class at a time. String arguments go through the multi-argument
// arg() call and numbers through separate arg() calls, because the multi-argument form accepts
// only strings; the %N markers are therefore filled in the order of the calls.
QString DarkStyleSheet(const TStyleElement& style)
{
    const TStyleReader read(style);
    auto brush = [&](const char* element, const char* name) { return cssBrush(read.property(element, {name})); };
    auto color = [&](const char* element, const char* name) { return css(read.color(element, {name})); };
    auto text = [&](const char* element) { return css(read.textColor(element)); };
    auto padding = [&](const char* element) {
        return verticalPadding(read.fixedHeight(element), read.fontSize(element));
    };
    const QString disabled = text("disabledtextstyle");
    // A missing radius gives 4 pixels; TDarkWidgetStyle reads the same value for its combo box
    // corners.
    const QString radius = QString::number(read.number("buttonstyle", "XRadius", 4));

    QString sheet;
    sheet += QString(
                 "QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px;"
                 " padding: %5px 12px; font-size: %6px; }\n")
                 .arg(brush("buttonstyle", "Fill"), text("buttonstyle"), color("buttonstyle", "Stroke"), radius)
                 .arg(padding("buttonstyle"))
                 .arg(read.fontSize("buttonstyle"));
    // These state rules come after the base QPushButton rule and override only the properties they
    // name, so padding, radius and font size still come from the base rule.
    sheet += QString("QPushButton:hover { background: %1; }\n").arg(color("buttonstyle", "HotColor"));
    sheet += QString("QPushButton:pressed { background: %1; }\n").arg(color("buttonstyle", "PressedColor"));
    sheet += QString("QPushButton:focus { border-color: %1; }\n").arg(color("buttonstyle", "FocusedColor"));
    sheet += QString("QPushButton:default { background: %1; color: %2; border-color: %3; }\n")
                 .arg(brush("defaultbuttonstyle", "Fill"), text("defaultbuttonstyle"),
                      color("defaultbuttonstyle", "Stroke"));
    sheet += QString("QPushButton:default:hover { background: %1; }\n").arg(color("defaultbuttonstyle", "HotColor"));
    sheet +=
        QString("QPushButton:default:pressed { background: %1; }\n").arg(color("defaultbuttonstyle", "PressedColor"));
    // A disabled button loses its own fill and takes the window colour, with the line colour as
    // its border.
    sheet += QString("QPushButton:disabled { background: %1; color: %2; border-color: %3; }\n")
                 .arg(color("backgroundstyle", "Fill"), disabled, color("linefill", "Color"));

    sheet += QString(
                 "QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 4px;"
                 " padding: %4px 6px; font-size: %5px; selection-background-color: %6; }\n")
                 .arg(brush("editstyle", "Fill"), text("editstyle"), color("editstyle", "Stroke"))
                 .arg(padding("editstyle"))
                 .arg(read.fontSize("editstyle"))
                 .arg(color("selectionstyle", "Fill"));
    sheet += QString("QLineEdit:focus { border-color: %1; }\n").arg(color("editstyle", "FocusedColor"));
    sheet += QString("QLineEdit:disabled { color: %1; background: %2; border-color: %3; }\n")
                 .arg(disabled, color("backgroundstyle", "Fill"), color("linefill", "Color"));
    sheet +=
        QString("QPlainTextEdit, QTextEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 4px; }\n")
            .arg(brush("editstyle", "Fill"), text("editstyle"), color("linefill", "Color"));

    // The drop-down list's own box is painted by the widget style, which draws the tree's arrow bitmap.
    sheet += QString(
                 "QComboBox QAbstractItemView { background: %1; color: %2; border: 1px solid %3;"
                 " selection-background-color: %4; selection-color: %5; outline: 0; }\n")
                 .arg(brush("comboboxstyle", "Popup"), text("comboboxstyle"), color("linefill", "Color"),
                      color("selectionstyle", "Fill"), text("selectionstyle"));

    sheet += QString("QCheckBox, QRadioButton { color: %1; font-size: %2px; spacing: 8px; }\n")
                 .arg(text("checkboxstyle"))
                 .arg(read.fontSize("checkboxstyle"));
    sheet += QString("QCheckBox:disabled, QRadioButton:disabled { color: %1; }\n").arg(disabled);

    // %4 serves both the grid lines and the outer border; the font size gets its own arg() call
    // because it is a number.
    sheet += QString(
                 "QTableView, QTableWidget, QListView { background: %1; alternate-background-color: %2; color: %3;"
                 " gridline-color: %4; border: 1px solid %4; font-size: %5px; selection-background-color: %6;"
                 " selection-color: %7; }\n")
                 .arg(brush("gridstyle", "Fill"), color("gridstyle", "AlternateFill"), text("gridstyle"),
                      color("linefill", "Color"))
                 .arg(read.fontSize("gridstyle"))
                 .arg(color("selectionstyle", "Fill"), text("selectionstyle"));
    sheet += QString(
                 "QHeaderView::section { background: %1; color: %2; border: none; border-right: 1px solid %3;"
                 " border-bottom: 1px solid %3; padding: 4px 6px; font-size: %4px; }\n")
                 .arg(brush("headerstyle", "Fill"), text("headerstyle"), color("linefill", "Color"))
                 .arg(read.fontSize("headerstyle"));
    sheet +=
        QString("QTableCornerButton::section { background: %1; border: none; }\n").arg(brush("headerstyle", "Fill"));

    sheet += QString(
                 "QScrollBar:vertical { background: %1; width: 12px; margin: 0; }\n"
                 "QScrollBar:horizontal { background: %1; height: 12px; margin: 0; }\n")
                 .arg(brush("scrollbarstyle", "Track"));
    sheet += QString(
                 "QScrollBar::handle { background: %1; border-radius: 4px; margin: 2px; min-height: 24px; min-width: "
                 "24px; }\n")
                 .arg(brush("scrollbarstyle", "Thumb"));
    sheet += QString("QScrollBar::handle:hover { background: %1; }\n").arg(color("scrollbarstyle", "HotColor"));
    // Zero-sized add-line and sub-line parts remove the arrow buttons, and transparent pages let
    // the track brush show through.
    sheet +=
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n";

    sheet += QString("QToolTip { background: %1; color: %2; border: 1px solid %3; padding: 3px; font-size: %4px; }\n")
                 .arg(brush("tooltipstyle", "Fill"), text("tooltipstyle"), color("tooltipstyle", "Stroke"))
                 .arg(read.fontSize("tooltipstyle"));
    return sheet;
}
