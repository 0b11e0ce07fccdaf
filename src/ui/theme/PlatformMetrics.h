// The measures of the platform's own look that the dark style is adapted to: its default font
// size and the heights of its controls.
#pragma once

#include "ui/theme/StyleTree.h"

// The fixed control heights of the platform's own style, as elements named like the dark
// style's controls.
TStyleElement PlatformStyleMetrics();

// The platform's default font size in pixels.
double PlatformFontSize();
