// Turns the adapted dark style tree into a palette and a style sheet; also supplies the tree's
// resource and the platform metrics the tree is adapted to.
#pragma once

#include <QByteArray>
#include <QPalette>
#include <QString>

#include "ui/StyleTree.h"

// The JSON text of the dark base style carried in the program's resources; empty when absent.
QByteArray DarkStyleResource();

// The fixed control heights of the platform's own style, as elements named like the dark
// style's controls.
TStyleElement PlatformStyleMetrics();

// The platform's default font size in pixels.
double PlatformFontSize();

QPalette DarkPalette(const TStyleElement& style);
QString DarkStyleSheet(const TStyleElement& style);
