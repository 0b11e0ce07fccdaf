/*
 * Implements the style tree: case-insensitive lookup of properties and elements, the visitor walk
 * that hands colours, nested objects and bitmaps to a pass's handlers, pixel rewriting for
 * bitmaps, and the parser that builds the tree from JSON. ParseStyleJson builds elements
 * recursively from "style", "class", "fixedHeight", "fixedWidth", "properties" and "children", and
 * each property's kind follows from the form of its JSON value. Passes then use WalkElements to
 * reach every element and WalkProperties to reach the properties below each one, with nesting
 * capped by MaxPropertyDepth.
 */
#include "ui/theme/StyleTree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TStyleProperty* TStyleObject::Find(const QString& name)
{
    // Linear search; among duplicate names the first in order wins.
    for (TStyleProperty& property : Properties)
        if (property.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &property;
    return nullptr;
}

const TStyleProperty* TStyleObject::Find(const QString& name) const
{
    // Reuses the non-const search and hands back the same pointer as const.
    return const_cast<TStyleObject*>(this)->Find(name);
}

TStyleElement* TStyleElement::FindStyle(const QString& name)
{
    // Depth-first pre-order: the element itself, then each child's whole subtree before the next
    // child.
    if (StyleName.compare(name, Qt::CaseInsensitive) == 0)
        return this;
    for (TStyleElement& child : Children)
        if (TStyleElement* found = child.FindStyle(name))
            return found;
    return nullptr;
}

const TStyleElement* TStyleElement::FindStyle(const QString& name) const
{
    return const_cast<TStyleElement*>(this)->FindStyle(name);
}

static void visitProperty(TStyleProperty& property, const TPropertyVisitor& visitor, int depth)
{
    switch (property.Type) {
    case TStyleProperty::TType::Color:
        if (visitor.OnColor)
            visitor.OnColor(property);
        break;
    case TStyleProperty::TType::Object:
        // An object is walked when it exists and either no OnObject handler is set or the handler
        // returns true; the handler sees the object before its properties are walked.
        if (property.Object && (!visitor.OnObject || visitor.OnObject(property, *property.Object)))
            WalkProperties(*property.Object, visitor, depth + 1);
        break;
    case TStyleProperty::TType::Collection:
        // Collection items are walked as objects one level deeper without asking OnObject; null
        // items are skipped.
        for (const auto& item : property.Items)
            if (item)
                WalkProperties(*item, visitor, depth + 1);
        break;
    case TStyleProperty::TType::Bitmap:
    case TStyleProperty::TType::MultiBitmap:
        // Both bitmap kinds hand every stored image, one per scale, to OnBitmap.
        if (visitor.OnBitmap)
            for (QImage& bitmap : property.Bitmaps)
                visitor.OnBitmap(bitmap);
        break;
    case TStyleProperty::TType::Number:
    // Numbers and texts have no handler.
    case TStyleProperty::TType::Text:
        break;
    }
}

void WalkProperties(TStyleObject& object, const TPropertyVisitor& visitor, int depth)
{
    // Depth 0 is the element itself; objects at depths 1 to 3 are still walked, and anything
    // deeper is left alone.
    if (depth > MaxPropertyDepth)
        return;
    for (TStyleProperty& property : object.Properties) {
        // One broken property must not cost the rest of the style its adaptation.
        try {
            visitProperty(property, visitor, depth);
        } catch (...) {
        }
    }
}

void WalkElements(TStyleElement& root, const std::function<void(TStyleElement&)>& action)
{
    // The action runs before the children are visited, so whatever it changes on an element is
    // already in place when its children are reached.
    action(root);
    for (TStyleElement& child : root.Children)
        WalkElements(child, action);
}

void MapPixels(QImage& bitmap, const std::function<QRgb(QRgb)>& change)
{
    // A null image is left alone.
    if (bitmap.isNull())
        return;
    // Converting to ARGB32 first lets each scan line be read as one QRgb per pixel; the image
    // keeps the new format even when no pixel changes.
    if (bitmap.format() != QImage::Format_ARGB32)
        bitmap.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb changed = change(line[x]);
            if (changed != line[x])
                line[x] = changed;
        }
    }
}

static bool parseColor(const QString& text, QRgb& color)
{
    // Only the form #AARRGGBB counts as a colour: exactly eight hex digits after '#', read
    // straight into a QRgb. So "#80ff0000" is red at alpha 128, and "#ff0000" is rejected.
    if (text.size() != 9 || !text.startsWith('#'))
        return false;
    bool ok = false;
    color = text.mid(1).toUInt(&ok, 16);
    return ok;
}

// A bitmap written as rows of characters, each looked up in a small colour table; the other
// scales of a multi-resolution bitmap are the same picture enlarged pixel by pixel.
static std::vector<QImage> parseBitmaps(const QJsonObject& json)
{
    const QJsonArray rows = json.value("bitmap").toArray();
    const QJsonObject colors = json.value("colors").toObject();
    // The width is that of the longest row, so shorter rows leave their tail transparent. A
    // character without a table entry, or without a valid colour, also stays transparent: rows
    // "ab" and "a" give a 2×2 image whose bottom-right pixel is clear.
    int width = 0;
    for (const QJsonValue& row : rows)
        width = std::max(width, int(row.toString().size()));
    QImage image(width, int(rows.size()), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        const QString row = rows.at(y).toString();
        for (int x = 0; x < row.size(); ++x) {
            QRgb color = 0;
            if (parseColor(colors.value(QString(row.at(x))).toString(), color))
                image.setPixel(x, y, color);
        }
    }
    std::vector<QImage> bitmaps;
    const QJsonArray scales = json.value("scales").toArray();
    // Without scales there is one image at the drawn size. Otherwise there is one image per scale,
    // enlarged by that factor (at least 1) with Qt's default fast transformation, so a 2×2 drawing
    // at scale 3 becomes 6×6.
    if (scales.isEmpty())
        bitmaps.push_back(image);
    for (const QJsonValue& scale : scales) {
        const int factor = std::max(1, scale.toInt());
        bitmaps.push_back(image.scaled(image.size() * factor));
    }
    return bitmaps;
}

static TStyleObject parseObject(const QJsonObject& json);

static TStyleProperty parseProperty(const QString& name, const QJsonValue& value)
{
    TStyleProperty property;
    property.Name = name;
    // The JSON form picks the kind: a number; a string that parses as a colour, or else a text; an
    // array, as a collection of objects; an object with a "bitmap" key, as a bitmap; and anything
    // else, as a nested object.
    if (value.isDouble()) {
        property.Type = TStyleProperty::TType::Number;
        property.Number = value.toDouble();
    } else if (value.isString()) {
        property.Type =
            parseColor(value.toString(), property.Color) ? TStyleProperty::TType::Color : TStyleProperty::TType::Text;
        if (property.Type == TStyleProperty::TType::Text)
            property.Text = value.toString();
    } else if (value.isArray()) {
        property.Type = TStyleProperty::TType::Collection;
        // Array items that are not objects become empty objects, since toObject gives an empty
        // object for them.
        for (const QJsonValue& item : value.toArray())
            property.Items.push_back(std::make_shared<TStyleObject>(parseObject(item.toObject())));
    } else if (value.toObject().contains("bitmap")) {
        const QJsonObject json = value.toObject();
        // The presence of a "scales" key alone makes it a MultiBitmap; with an empty list it then
        // holds one image.
        property.Type = json.contains("scales") ? TStyleProperty::TType::MultiBitmap : TStyleProperty::TType::Bitmap;
        property.Bitmaps = parseBitmaps(json);
    } else {
        // Booleans and null also land here and become empty objects.
        property.Type = TStyleProperty::TType::Object;
        property.Object = std::make_shared<TStyleObject>(parseObject(value.toObject()));
    }
    return property;
}

static TStyleObject parseObject(const QJsonObject& json)
{
    TStyleObject object;
    // The "class" key becomes the object's Class and is not kept as a property.
    object.Class = json.value("class").toString();
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "class")
            object.Properties.push_back(parseProperty(it.key(), it.value()));
    return object;
}

static TStyleElement parseElement(const QJsonObject& json)
{
    TStyleElement element;
    // Missing keys give empty names and zero sizes.
    element.StyleName = json.value("style").toString();
    element.Class = json.value("class").toString();
    element.FixedHeight = json.value("fixedHeight").toDouble();
    element.FixedWidth = json.value("fixedWidth").toDouble();
    // Only the properties of the parsed "properties" object are taken; a "class" inside it is
    // dropped, and the element's class comes from the outer key.
    static_cast<TStyleObject&>(element).Properties = parseObject(json.value("properties").toObject()).Properties;
    for (const QJsonValue& child : json.value("children").toArray())
        element.Children.push_back(parseElement(child.toObject()));
    return element;
}

TStyleElement ParseStyleJson(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Malformed JSON, and a top-level array or value, both yield an empty element.
    if (!document.isObject())
        return {};
    return parseElement(document.object());
}
