// Turns the adapted dark style tree into a palette and a style sheet; also supplies the tree's
// resource.
#pragma once

#include <QByteArray>
#include <QPalette>
#include <QString>

#include "ui/theme/StyleTree.h"

// The JSON text of the dark base style carried in the program's resources; empty when absent.
QByteArray DarkStyleResource();

QPalette DarkPalette(const TStyleElement& style);
QString DarkStyleSheet(const TStyleElement& style);
