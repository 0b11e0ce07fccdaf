#include "ui/theme/AppTheme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "ui/theme/DarkStyle.h"
#include "ui/theme/PlatformMetrics.h"
#include "ui/theme/DarkWidgetStyle.h"
#include "ui/theme/StylePasses.h"

namespace {

TAppSkin currentSkin = TAppSkin::skLight;

struct TSkinColors {
    QRgb Accent, Panel, Text, MutedText;
};

TSkinColors skinColors(TAppSkin skin)
{
    switch (skin) {
    case TAppSkin::skLight:
        return {0xff0078d7, 0xfff4f4f4, 0xff202020, 0xff707070};
    case TAppSkin::skDark:
        return {0xff3fb950, 0xff262626, 0xffededed, 0xff9a9a9a};
    case TAppSkin::skDarkBlue:
        return {0xff3a96dd, 0xff262626, 0xffededed, 0xff9a9a9a};
    case TAppSkin::skDarkOrange:
        return {0xffe8730c, 0xff262626, 0xffededed, 0xff9a9a9a};
    }
    return skinColors(TAppSkin::skLight);
}

// Widgets polished under a style sheet keep the palette they had then; every widget without a
// palette of its own is made to take the application palette now in effect.
void refreshWidgetPalettes()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (!widget->testAttribute(Qt::WA_SetPalette))
            widget->setPalette(QPalette());
}

// The platform look: Fusion with its own palette and no style sheet.
void resetToPlatformStyle()
{
    qApp->setStyleSheet(QString());
    QStyle* fusion = QStyleFactory::create("Fusion");
    qApp->setStyle(fusion);
    qApp->setPalette(fusion->standardPalette());
}

}  // namespace

std::optional<TStyleElement> BuildDarkStyle(const QByteArray& json, TAppSkin skin, const TStyleElement* defaultStyle,
                                            double defaultFontSize)
{
    TStyleElement style = ParseStyleJson(json);
    if (style.StyleName.isEmpty() && style.Children.empty())
        return std::nullopt;
    MatchDefaultMetrics(style, defaultStyle, defaultFontSize);
    DarkenStyle(style);
    if (skin != TAppSkin::skDarkBlue)
        ShiftAccents(style, skin == TAppSkin::skDarkOrange ? 0.078f : 0.36f);
    return style;
}

std::optional<TStyleElement> LoadDarkStyle(TAppSkin skin, const TStyleElement* defaultStyle)
{
    return BuildDarkStyle(DarkStyleResource(), skin, defaultStyle, PlatformFontSize());
}

void ApplySkin(TAppSkin skin)
{
    resetToPlatformStyle();
    currentSkin = TAppSkin::skLight;
    if (skin == TAppSkin::skLight) {
        refreshWidgetPalettes();
        return;
    }
    std::optional<TStyleElement> style;
    try {
        const TStyleElement platform = PlatformStyleMetrics();
        style = LoadDarkStyle(skin, &platform);
    } catch (...) {
        // A broken dark style only costs the dark look; the light one stays in effect.
        style.reset();
    }
    if (!style) {
        refreshWidgetPalettes();
        return;
    }
    qApp->setStyle(CreateDarkWidgetStyle(*style));
    qApp->setStyleSheet(DarkStyleSheet(*style));
    qApp->setPalette(DarkPalette(*style));
    refreshWidgetPalettes();
    currentSkin = skin;
}

TAppSkin CurrentSkin()
{
    return currentSkin;
}

bool IsDarkSkin()
{
    return currentSkin != TAppSkin::skLight;
}

QString SkinDisplayName(TAppSkin skin)
{
    switch (skin) {
    case TAppSkin::skLight:
        return QStringLiteral("Hell (Standard)");
    case TAppSkin::skDark:
        return QStringLiteral("Dunkel – grüne Akzente");
    case TAppSkin::skDarkBlue:
        return QStringLiteral("Dunkel – blaue Akzente");
    case TAppSkin::skDarkOrange:
        return QStringLiteral("Dunkel – orange Akzente");
    }
    return {};
}

QRgb AccentColor()
{
    return skinColors(currentSkin).Accent;
}

QRgb PanelColor()
{
    return skinColors(currentSkin).Panel;
}

QRgb TextColor()
{
    return skinColors(currentSkin).Text;
}

QRgb MutedTextColor()
{
    return skinColors(currentSkin).MutedText;
}

QFont FormFont()
{
    // One real family rather than a list: style sheets pass on only a font's first family.
    QFont font;
    for (const char* family : {"Helvetica Neue", "Helvetica", "Liberation Sans", "Arial"})
        if (QFontDatabase::hasFamily(QLatin1String(family))) {
            font.setFamily(QLatin1String(family));
            break;
        }
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void ApplyFormFill(QWidget* form)
{
    if (!form || !form->isWindow())
        return;
    if (IsDarkSkin()) {
        // Only the window colour is the form's own; every other role keeps following the
        // application palette, also through later changes of the skin.
        QPalette palette;
        palette.setColor(QPalette::Window, QColor::fromRgba(0xff000000));
        form->setPalette(palette);
        form->setAutoFillBackground(true);
    } else {
        form->setPalette(QPalette());
        form->setAutoFillBackground(false);
    }
}
