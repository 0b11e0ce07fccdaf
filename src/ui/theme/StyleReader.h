// Reading values out of a style tree by element name and property path, for the code that
// turns the dark style into a palette, a style sheet and a widget style.
#pragma once

#include <QStringList>

#include "ui/theme/PlatformMetrics.h"
#include "ui/theme/StyleTree.h"

// The property at the end of a path of property names through nested objects, or null.
inline const TStyleProperty* FindStylePath(const TStyleObject* object, const QStringList& path)
{
    const TStyleProperty* property = nullptr;
    for (const QString& name : path) {
        if (!object)
            return nullptr;
        property = object->Find(name);
        if (!property)
            return nullptr;
        object = property->Object.get();
    }
    return property;
}

// The colour of a property that is a colour, a solid brush or a gradient (its first point).
inline QRgb StyleColorOf(const TStyleProperty* property, QRgb fallback)
{
    if (!property)
        return fallback;
    if (property->Type == TStyleProperty::TType::Color)
        return property->Color;
    if (!property->Object)
        return fallback;
    if (const TStyleProperty* color = property->Object->Find("Color"))
        return color->Color;
    if (const TStyleProperty* points = property->Object->Find("Points"); points && !points->Items.empty())
        return StyleColorOf(points->Items.front()->Find("Color"), fallback);
    return fallback;
}

// Reads the dark style tree by element name and property path.
class TStyleReader {
public:
    explicit TStyleReader(const TStyleElement& style) : m_style(style) {}

    const TStyleProperty* property(const char* element, const QStringList& path) const
    {
        return FindStylePath(m_style.FindStyle(element), path);
    }
    QRgb color(const char* element, const QStringList& path, QRgb fallback = 0xff808080) const
    {
        return StyleColorOf(property(element, path), fallback);
    }
    QRgb textColor(const char* element) const { return color(element, {"TextSettings", "FontColor"}, 0xffe0e0e0); }
    int fontSize(const char* element) const
    {
        const TStyleProperty* size = property(element, {"TextSettings", "Font", "Size"});
        return size ? int(size->Number) : int(PlatformFontSize());
    }
    double number(const char* element, const char* name, double fallback) const
    {
        const TStyleProperty* value = property(element, {name});
        return value ? value->Number : fallback;
    }
    double fixedHeight(const char* element) const
    {
        const TStyleElement* found = m_style.FindStyle(element);
        return found ? found->FixedHeight : 0;
    }
    std::vector<QImage> bitmaps(const char* element, const char* name) const
    {
        const TStyleProperty* bitmap = property(element, {name});
        return bitmap ? bitmap->Bitmaps : std::vector<QImage>{};
    }

private:
    const TStyleElement& m_style;
};
