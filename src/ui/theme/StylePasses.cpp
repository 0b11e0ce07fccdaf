/*
 * Implements the passes that adapt the dark style tree: per-colour rules that darken neutral greys
 * and move blue accents to another hue, and three tree passes built on WalkElements and
 * WalkProperties. MatchDefaultMetrics rescales font sizes and copies control heights. DarkenStyle
 * darkens greys and forces the background and line-fill colours. ShiftAccents recolours blues in
 * both colours and bitmaps. Colour and font-size writes honour each property's Writable flag,
 * while bitmap pixels and control heights are rewritten without such a check.
 */
#include "ui/theme/StylePasses.h"

#include <algorithm>
#include <cmath>
#include <map>

QRgb DarkenColor(QRgb value)
{
    // Alpha is the scale for the channels: both the greyness test and the brightness ratio are
    // measured against it, and fully transparent values come back untouched.
    const int alpha = qAlpha(value);
    if (alpha == 0)
        return value;
    const int high = std::max({qRed(value), qGreen(value), qBlue(value)});
    const int low = std::min({qRed(value), qGreen(value), qBlue(value)});
    // A spread between the strongest and the weakest channel above 15 % of alpha counts as
    // coloured and is kept; for an opaque value that means a spread above 38.25, so 0xff7080a0
    // (spread 48) stays.
    if (high - low > 0.15 * alpha)
        return value;
    // The grey's brightness relative to alpha picks the multiplier: at 0.86 or more nothing
    // changes, above 0.56 the channels drop to 30 %, from 0.47 to 0.56 they drop to zero, and
    // below 0.47 they drop to 42 %. Opaque 0xffc0c0c0 (ratio 0.75) becomes 58 per channel,
    // 0xff808080 (ratio 0.50) becomes black, and 0xff404040 (ratio 0.25) becomes 27 per channel.
    const double ratio = double(high) / alpha;
    double factor = 0.42;
    if (ratio >= 0.86)
        factor = 1;
    else if (ratio > 0.56)
        factor = 0.3;
    else if (ratio >= 0.47)
        factor = 0;
    if (factor == 1)
        return value;
    // Each channel is scaled and rounded to nearest; alpha is kept as it was.
    auto scale = [factor](int byte) { return int(std::nearbyint(factor * byte)); };
    return qRgba(scale(qRed(value)), scale(qGreen(value)), scale(qBlue(value)), alpha);
}

// HSL-to-RGB helper: t is a hue offset, wrapped into 0..1, and p and q are the lowest and highest
// channel levels, derived from lightness and saturation.
static double hueToChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

QRgb ShiftAccent(QRgb value, float targetHue)
{
    if (qAlpha(value) == 0)
        return value;
    // Converts to HSL in 0..1 units; greys, whose channels are all equal, have no hue and are
    // returned unchanged.
    const double r = qRed(value) / 255.0, g = qGreen(value) / 255.0, b = qBlue(value) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    const double lightness = (high + low) / 2;
    if (high == low)
        return value;
    const double delta = high - low;
    const double saturation = lightness > 0.5 ? delta / (2 - high - low) : delta / (high + low);
    double hue;
    if (high == r)
        hue = (g - b) / delta + (g < b ? 6 : 0);
    else if (high == g)
        hue = (b - r) / delta + 2;
    else
        hue = (r - g) / delta + 4;
    hue /= 6;
    // Only a saturation above 0.3 and a hue from 0.5 to 0.695 (about 180° to 250°) count as an
    // accent.
    if (saturation <= 0.3 || hue < 0.5 || hue > 0.695)
        return value;
    // Converts back to RGB with the new hue and the old saturation and lightness. For 0xff0078d7
    // (hue 0.574, saturation 1, lightness 0.42) and targetHue 0.1, q = 0.843 and p = 0, which
    // gives red 215, green 129 and blue 0.
    const double q = lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double p = 2 * lightness - q;
    auto channel = [&](double t) { return int(std::nearbyint(255 * hueToChannel(p, q, t))); };
    return qRgba(channel(targetHue + 1.0 / 3), channel(targetHue), channel(targetHue - 1.0 / 3), qAlpha(value));
}

static void setColor(TStyleProperty& property, QRgb color)
{
    // Read-only properties are never written, and an equal colour is left as it is.
    if (property.Writable && property.Color != color)
        property.Color = color;
}

static TStyleProperty* fontSize(TStyleObject& object)
{
    // A font size is a numeric Size property of an object whose class is exactly "Font"; any other
    // object, or a Size that is not a number, gives null.
    if (object.Class != "Font")
        return nullptr;
    TStyleProperty* size = object.Find("Size");
    return size && size->Type == TStyleProperty::TType::Number ? size : nullptr;
}

// Calls action for every font size in the tree; bitmaps are not entered.
static void forEachFontSize(TStyleElement& style, const std::function<void(TStyleProperty&)>& action)
{
    TPropertyVisitor visitor;
    // Returning false once a font has been handled keeps the walk out of that font object; every
    // other object is entered, down to MaxPropertyDepth.
    visitor.OnObject = [&](TStyleProperty&, TStyleObject& object) {
        if (TStyleProperty* size = fontSize(object)) {
            action(*size);
            return false;
        }
        return true;
    };
    WalkElements(style, [&](TStyleElement& element) { WalkProperties(element, visitor); });
}

void MatchDefaultMetrics(TStyleElement& style, const TStyleElement* defaultStyle, double defaultFontSize)
{
    std::vector<std::pair<int, int>> counts;  // size and count, in order of first appearance
    // Sizes are tallied by their rounded value, so 15.6 and 16 count as the same size.
    forEachFontSize(style, [&](TStyleProperty& size) {
        const int rounded = int(std::nearbyint(size.Number));
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == rounded; });
        if (it == counts.end())
            counts.emplace_back(rounded, 1);
        else
            ++it->second;
    });
    // The base is the most frequent size that exceeds the platform size by more than half a pixel;
    // on a tie the size seen first wins, because only a larger count replaces it.
    int baseSize = 0, baseCount = 0;
    for (const auto& [size, count] : counts)
        if (size > defaultFontSize + 0.5 && count > baseCount) {
            baseSize = size;
            baseCount = count;
        }
    // Fonts from 85 % of the base upward are scaled by defaultFontSize/baseSize and rounded, and
    // smaller fonts keep their size. With platform size 13 and sizes 16 (five times), 20 (once)
    // and 12 (twice), the base is 16 and the threshold 13.6: 16 becomes 13, 20 becomes 16, and 12
    // stays.
    if (baseSize > 0 && baseSize > defaultFontSize + 0.5)
        forEachFontSize(style, [&](TStyleProperty& size) {
            if (size.Writable && size.Number >= 0.85 * baseSize)
                size.Number = std::nearbyint(size.Number * defaultFontSize / baseSize);
        });

    // Without platform metrics only the fonts are adapted.
    if (!defaultStyle)
        return;
    // Only direct children of the root are matched, and only controls that already have a fixed
    // height; a style name that the platform metrics lack leaves the height as it is.
    for (TStyleElement& child : style.Children) {
        if (!child.IsControl() || child.StyleName.isEmpty() || child.FixedHeight == 0)
            continue;
        const TStyleElement* platform = defaultStyle->FindStyle(child.StyleName);
        if (platform && platform->IsControl() && platform->FixedHeight != child.FixedHeight)
            child.FixedHeight = platform->FixedHeight;
    }
}

static bool isStateColor(const QString& name)
{
    // Matched ignoring case; colours with these names are excluded from darkening.
    static const char* const kept[] = {"FontColor",    "NormalColor",  "HotColor",
                                       "PressedColor", "FocusedColor", "ActiveColor"};
    return std::any_of(std::begin(kept), std::end(kept),
                       [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; });
}

void DarkenStyle(TStyleElement& style)
{
    TPropertyVisitor visitor;
    visitor.OnColor = [](TStyleProperty& property) {
        if (!isStateColor(property.Name))
            setColor(property, DarkenColor(property.Color));
    };
    // Returning false for TextSettings and Font objects keeps the walk out of them, so the font
    // colours inside text settings are not darkened.
    visitor.OnObject = [](TStyleProperty& property, TStyleObject&) {
        return property.Name.compare("TextSettings", Qt::CaseInsensitive) != 0 &&
               property.Name.compare("Font", Qt::CaseInsensitive) != 0;
    };
    visitor.OnBitmap = [](QImage& bitmap) { MapPixels(bitmap, DarkenColor); };

    // The background shape only gets its fill colour set to black and the line-fill brush only its
    // colour set to dark grey, without walking their other properties. Text elements are skipped,
    // and everything else is walked. WalkElements still visits the children of every element.
    WalkElements(style, [&](TStyleElement& element) {
        if (element.StyleName.compare("backgroundstyle", Qt::CaseInsensitive) == 0 && element.IsShape()) {
            if (TStyleProperty* fill = element.Find("Fill"); fill && fill->Object)
                if (TStyleProperty* color = fill->Object->Find("Color"))
                    setColor(*color, 0xff000000);
        } else if (element.StyleName.compare("linefill", Qt::CaseInsensitive) == 0 && element.IsBrush()) {
            if (TStyleProperty* color = element.Find("Color"))
                setColor(*color, 0xff2a2a2a);
        } else if (!element.IsText()) {
            WalkProperties(element, visitor);
        }
    });
}

void ShiftAccents(TStyleElement& style, float targetHue)
{
    TPropertyVisitor visitor;
    // There is no OnObject handler, so every nested object of every element, text elements
    // included, is entered and recoloured.
    visitor.OnColor = [targetHue](TStyleProperty& property) {
        setColor(property, ShiftAccent(property.Color, targetHue));
    };
    visitor.OnBitmap = [targetHue](QImage& bitmap) {
        MapPixels(bitmap, [targetHue](QRgb pixel) { return ShiftAccent(pixel, targetHue); });
    };
    WalkElements(style, [&](TStyleElement& element) { WalkProperties(element, visitor); });
}
