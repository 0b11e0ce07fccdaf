/*
 * Measures the platform's default font size and, under the Fusion style, the preferred heights of
 * a push button, a line edit and a combo box. It returns those heights as control elements named
 * like the dark style's controls, so that MatchDefaultMetrics can copy them.
 */
#include "ui/theme/PlatformMetrics.h"

#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

double PlatformFontSize()
{
    return QFontInfo(QFont()).pixelSize();
}

TStyleElement PlatformStyleMetrics()
{
    std::unique_ptr<QStyle> platform(QStyleFactory::create("Fusion"));
    TStyleElement root;
    auto add = [&](const char* name, QWidget&& widget) {
        widget.setStyle(platform.get());
        TStyleElement element;
        element.StyleName = name;
        element.Class = "Control";
        // Only the height of the size hint is kept; FixedWidth stays 0.
        element.FixedHeight = widget.sizeHint().height();
        root.Children.push_back(element);
    };
    add("buttonstyle", QPushButton("Ag"));
    add("defaultbuttonstyle", QPushButton("Ag"));
    add("editstyle", QLineEdit());
    add("comboboxstyle", QComboBox());
    return root;
}
