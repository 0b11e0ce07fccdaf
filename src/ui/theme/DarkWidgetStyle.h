// The widget style of the dark look: Fusion, with check boxes, radio buttons and drop-down
// lists painted in the dark style's colours and with its bitmaps.
#pragma once

#include "ui/theme/StyleTree.h"

class QStyle;

// A new style; the caller hands it to the application, which owns it from then on.
QStyle* CreateDarkWidgetStyle(const TStyleElement& style);
