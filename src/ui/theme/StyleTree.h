// A style as a tree of named elements whose properties (colours, numbers, texts, nested
// objects, collections and bitmaps) can be enumerated and rewritten at run time; the dark
// look is such a tree, adapted by passes before it is turned into a palette and a style sheet.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct TStyleObject;

struct TStyleProperty {
    enum class TType { Color, Number, Text, Object, Collection, Bitmap, MultiBitmap };

    QString Name;
    TType Type = TType::Number;
    bool Writable = true;
    QRgb Color = 0;
    double Number = 0;
    QString Text;
    std::shared_ptr<TStyleObject> Object;              // Object
    std::vector<std::shared_ptr<TStyleObject>> Items;  // Collection
    std::vector<QImage> Bitmaps;                       // one for Bitmap, one per scale for MultiBitmap
};

// A nested object of a style element: a brush, a stroke, a font, text settings, a gradient point.
struct TStyleObject {
    QString Class;
    std::vector<TStyleProperty> Properties;

    TStyleProperty* Find(const QString& name);
    const TStyleProperty* Find(const QString& name) const;
};

// One element of the tree. Class is "Rectangle" for shapes, "Brush", "Text" or "Control";
// controls may carry a fixed height and width that the platform metrics replace.
struct TStyleElement : TStyleObject {
    QString StyleName;
    double FixedHeight = 0;
    double FixedWidth = 0;
    std::vector<TStyleElement> Children;

    bool IsShape() const { return Class == "Rectangle"; }
    bool IsBrush() const { return Class == "Brush"; }
    bool IsText() const { return Class == "Text"; }
    bool IsControl() const { return Class == "Control"; }

    // The first element of this subtree (itself included) with that style name, ignoring case.
    TStyleElement* FindStyle(const QString& name);
    const TStyleElement* FindStyle(const QString& name) const;
};

// What a pass does with the properties it meets; an empty handler ignores that kind. A handler
// that throws only loses the property it was handling.
struct TPropertyVisitor {
    std::function<void(TStyleProperty&)> OnColor;
    // Return false to leave the object alone (neither handled nor walked into).
    std::function<bool(TStyleProperty&, TStyleObject&)> OnObject;
    std::function<void(QImage&)> OnBitmap;
};

// Nested objects are followed to this depth; the element itself is depth 0.
constexpr int MaxPropertyDepth = 3;

// Visits the properties of one object and, below it, of its nested objects and collection items.
void WalkProperties(TStyleObject& object, const TPropertyVisitor& visitor, int depth = 0);

// Visits every element of the tree in pre-order: the element, then its children in order.
void WalkElements(TStyleElement& root, const std::function<void(TStyleElement&)>& action);

// Rewrites every pixel of a bitmap through one mapping; a pixel is written only when it changes.
void MapPixels(QImage& bitmap, const std::function<QRgb(QRgb)>& change);

// Parses the JSON form of a style; an empty element (no style name, no children) when the text
// is no style.
TStyleElement ParseStyleJson(const QByteArray& json);
