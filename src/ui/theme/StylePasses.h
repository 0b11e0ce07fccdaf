// The passes that adapt the dark base style at run time: font sizes and control heights to
// the platform, neutral greys darkened, blue accents turned into the skin's hue.
#pragma once

#include "ui/theme/StyleTree.h"

// Darkens a neutral grey (light and middle greys much, dark greys less); coloured and fully
// transparent values stay.
QRgb DarkenColor(QRgb value);

// Moves a clearly saturated blue (hue 0.5 to 0.695) to the hue targetHue, keeping saturation,
// lightness and alpha; every other value stays.
QRgb ShiftAccent(QRgb value, float targetHue);

// Scales the fonts of the style's prevailing size down to defaultFontSize and takes the fixed
// heights of top-level controls from defaultStyle (may be null).
void MatchDefaultMetrics(TStyleElement& style, const TStyleElement* defaultStyle, double defaultFontSize);

// Sets the window background to black and line fills to a dark grey, and darkens every other
// neutral colour and bitmap except text colours and state colours.
void DarkenStyle(TStyleElement& style);

// Turns every blue accent of the style, bitmaps included, into targetHue.
void ShiftAccents(TStyleElement& style, float targetHue);
