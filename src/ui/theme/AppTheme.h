// The four colour schemes of the windows: the light Fusion look and three dark looks built
// at run time from the dark base style, plus the colours of the program's own surfaces.
#pragma once

#include <QFont>
#include <QRgb>
#include <QString>

#include <optional>

#include "config/Config.h"
#include "ui/theme/StyleTree.h"

class QWidget;

// Makes skin the application's look. A dark skin whose style cannot be built falls back to
// the light look without a message; CurrentSkin then says skLight.
void ApplySkin(TAppSkin skin);
TAppSkin CurrentSkin();
bool IsDarkSkin();
QString SkinDisplayName(TAppSkin skin);

QRgb AccentColor();
QRgb PanelColor();
QRgb TextColor();
QRgb MutedTextColor();

// The font the windows are laid out for: a sans serif with Helvetica's metrics, at the
// platform's size. Windows set it on themselves; their labels then only choose size and weight.
QFont FormFont();

// In a dark skin the window is filled solid black; in the light skin it shows the style's background.
void ApplyFormFill(QWidget* form);

// The dark base style adapted to the platform and to the skin's accent hue; nothing when the
// resource yields no style.
std::optional<TStyleElement> LoadDarkStyle(TAppSkin skin, const TStyleElement* defaultStyle);

// The same from a given JSON text, with the platform's font size given; LoadDarkStyle uses it
// on the program's resource.
std::optional<TStyleElement> BuildDarkStyle(const QByteArray& json, TAppSkin skin, const TStyleElement* defaultStyle,
                                            double defaultFontSize);
