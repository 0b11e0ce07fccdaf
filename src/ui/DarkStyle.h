// Turns the adapted dark style tree into what Qt applies: a palette, a style sheet and a
// Fusion-based style that paints the tree's indicator bitmaps; also supplies the tree's
// resource and the platform metrics the tree is adapted to.
#pragma once

#include <QByteArray>
#include <QPalette>
#include <QString>

#include "ui/StyleTree.h"

class QStyle;

// The JSON text of the dark base style carried in the program's resources; empty when absent.
QByteArray DarkStyleResource();

// The fixed control heights of the platform's own style, as elements named like the dark
// style's controls.
TStyleElement PlatformStyleMetrics();

// The platform's default font size in pixels.
double PlatformFontSize();

QPalette DarkPalette(const TStyleElement& style);
QString DarkStyleSheet(const TStyleElement& style);

// A new Fusion style that draws check boxes, radio buttons and drop-down arrows with the
// tree's bitmaps; the caller hands it to the application, which owns it from then on.
QStyle* CreateDarkWidgetStyle(const TStyleElement& style);
