// The colour schemes: the colour rules of the dark style passes, the walk over the style
// tree, the built-in dark style, and switching skins on a running application.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "ui/AboutDialog.h"
#include "ui/theme/AppTheme.h"
#include "ui/theme/DarkStyle.h"
#include "ui/theme/PlatformMetrics.h"
#include "ui/SettingsDialog.h"
#include "ui/theme/StylePasses.h"

// Registering the skin enum lets QTest data columns carry it.
Q_DECLARE_METATYPE(TAppSkin)

namespace {

// Builds a colour-typed property; all other fields keep their defaults.
TStyleProperty colorProperty(const QString& name, QRgb color)
{
    TStyleProperty property;
    property.Name = name;
    property.Type = TStyleProperty::TType::Color;
    property.Color = color;
    return property;
}

// Wraps a child object of the given class and properties in a property; this is the nesting the
// style walk descends into.
TStyleProperty objectProperty(const QString& name, const QString& cls, std::vector<TStyleProperty> properties)
{
    TStyleProperty property;
    property.Name = name;
    property.Type = TStyleProperty::TType::Object;
    // The child object is held through a shared_ptr, so copies of the property share one object
    // rather than duplicating it.
    property.Object = std::make_shared<TStyleObject>();
    property.Object->Class = cls;
    property.Object->Properties = std::move(properties);
    return property;
}

// The size property keeps its default type; the font pass reads only its Number.
TStyleProperty fontProperty(double size)
{
    TStyleProperty sizeProperty;
    sizeProperty.Name = "Size";
    sizeProperty.Number = size;
    return objectProperty("Font", "Font", {sizeProperty});
}

TStyleElement element(const QString& name, const QString& cls, std::vector<TStyleProperty> properties)
{
    TStyleElement e;
    e.StyleName = name;
    e.Class = cls;
    e.Properties = std::move(properties);
    return e;
}

// Follows property names through nested objects and returns the last property's colour; a name
// that is not found gives 0, so a wrong path fails the comparison.
QRgb colorAt(const TStyleObject& object, const QStringList& path)
{
    const TStyleObject* current = &object;
    const TStyleProperty* property = nullptr;
    for (const QString& name : path) {
        property = current->Find(name);
        if (!property)
            return 0;
        current = property->Object.get();
    }
    return property->Color;
}

// Assumes the Font object and its Size exist, as fontProperty builds them.
double fontSizeOf(const TStyleElement& e)
{
    return e.Find("Font")->Object->Find("Size")->Number;
}

// A colour counts as a blue accent when it is visible, its HSL saturation is above 0.3, and its
// hue lies between 0.5 and 0.695 of the circle (180 to about 250 degrees); achromatic colours
// report hue -1 and so never count.
bool isBlueAccent(QRgb color)
{
    const QColor c = QColor::fromRgba(color);
    return qAlpha(color) != 0 && c.hslSaturationF() > 0.3 && c.hslHueF() >= 0.5 && c.hslHueF() <= 0.695;
}

}  // namespace

// The private slots run in declaration order and share one application, so a skin applied by one
// slot stays in effect for the next; the last slot removes the style resource for good.
class TestAppTheme : public QObject {
    Q_OBJECT

    QTemporaryDir m_settingsDir;

private slots:
    void initTestCase()
    {
        // The settings dialog below reads the settings; never those of the person running the tests.
        QVERIFY(m_settingsDir.isValid());
        // Points the settings location at the temporary folder before any dialog reads settings.
        qputenv("VELLUMO_CONFIG", m_settingsDir.filePath("Vellumo.ini").toUtf8());
    }

    void darkenColor_data()
    {
        QTest::addColumn<QRgb>("input");
        QTest::addColumn<QRgb>("expected");
        // Only greys are darkened, judged by their brightness: middle grey goes fully black, while
        // near white and coloured values stay. Brightness is measured relative to alpha, so 0x40
        // at alpha 0x80 counts as half bright, the same as opaque middle grey, and also becomes
        // black. A slight tint still counts as grey.
        QTest::newRow("middle grey becomes black") << QRgb(0xff808080) << QRgb(0xff000000);
        QTest::newRow("light grey much darker") << QRgb(0xffb0b0b0) << QRgb(0xff353535);
        QTest::newRow("near white stays") << QRgb(0xfff0f0f0) << QRgb(0xfff0f0f0);
        QTest::newRow("dark grey by less than half") << QRgb(0xff404040) << QRgb(0xff1b1b1b);
        QTest::newRow("coloured value stays") << QRgb(0xff3a96dd) << QRgb(0xff3a96dd);
        QTest::newRow("transparent stays") << QRgb(0x00808080) << QRgb(0x00808080);
        QTest::newRow("brightness relative to alpha") << QRgb(0x80404040) << QRgb(0x80000000);
        QTest::newRow("slightly tinted grey counts as grey") << QRgb(0xff7c8080) << QRgb(0xff000000);
    }
    void darkenColor()
    {
        QFETCH(QRgb, input);
        QFETCH(QRgb, expected);
        // Comparing hex strings makes a failure print readable colour values.
        QCOMPARE(QString::number(DarkenColor(input), 16), QString::number(expected, 16));
    }

    void shiftAccent_data()
    {
        QTest::addColumn<QRgb>("input");
        QTest::addColumn<float>("hue");
        QTest::addColumn<QRgb>("expected");
        // Only visible, clearly saturated colours with a hue in the blue range are turned to the
        // target hue, with alpha kept. The target is a fraction of the hue circle, here 0.36 for
        // green and 0.078 for orange.
        QTest::newRow("blue accent to green") << QRgb(0xff3a96dd) << 0.36f << QRgb(0xff3add54);
        QTest::newRow("blue accent to orange") << QRgb(0xff3a96dd) << 0.078f << QRgb(0xffdd863a);
        QTest::newRow("alpha kept") << QRgb(0x803a96dd) << 0.36f << QRgb(0x803add54);
        QTest::newRow("transparent never changes") << QRgb(0x003a96dd) << 0.36f << QRgb(0x003a96dd);
        QTest::newRow("greyish blue too unsaturated") << QRgb(0xff8090a0) << 0.36f << QRgb(0xff8090a0);
        QTest::newRow("red outside the blue range") << QRgb(0xffd63027) << 0.36f << QRgb(0xffd63027);
        QTest::newRow("cyan just below the range") << QRgb(0xff00e8e0) << 0.36f << QRgb(0xff00e8e0);
        QTest::newRow("grey has no hue") << QRgb(0xff808080) << 0.36f << QRgb(0xff808080);
    }
    void shiftAccent()
    {
        QFETCH(QRgb, input);
        QFETCH(float, hue);
        QFETCH(QRgb, expected);
        QCOMPARE(QString::number(ShiftAccent(input, hue), 16), QString::number(expected, 16));
    }

    void fontsScaleToThePlatformSize()
    {
        TStyleElement style;
        style.Children = {element("a", "Text", {fontProperty(16)}), element("b", "Text", {fontProperty(16)}),
                          element("c", "Text", {fontProperty(20)}), element("d", "Text", {fontProperty(12)}),
                          element("e", "Text", {fontProperty(13)}), element("f", "Text", {fontProperty(14)})};
        // Sizes above the platform size 13 are scaled by 13/16 and rounded: 16 becomes 13, 20
        // becomes 16.25 and then 16, and 14 becomes 11.375 and then 11; 12 and 13 are not above 13
        // and stay as they are.
        MatchDefaultMetrics(style, nullptr, 13);
        const QList<double> expected{13, 13, 16, 12, 13, 11};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(fontSizeOf(style.Children[size_t(i)]), expected[i]);
    }

    void fontsStayWhenNoSizeIsAboveThePlatformSize()
    {
        TStyleElement style;
        style.Children = {element("a", "Text", {fontProperty(13)}), element("b", "Text", {fontProperty(12)})};
        // No size is above 13, so nothing is scaled.
        MatchDefaultMetrics(style, nullptr, 13);
        QCOMPARE(fontSizeOf(style.Children[0]), 13.0);
        QCOMPARE(fontSizeOf(style.Children[1]), 12.0);
    }

    void fixedHeightsComeFromThePlatform()
    {
        TStyleElement style;
        style.Children = {element("buttonstyle", "Control", {}), element("editstyle", "Control", {}),
                          element("checkboxstyle", "Control", {}), element("panelstyle", "Rectangle", {})};
        style.Children[0].FixedHeight = 22;
        style.Children[0].FixedWidth = 80;
        style.Children[1].FixedHeight = 0;
        style.Children[2].FixedHeight = 19;
        style.Children[3].FixedHeight = 40;
        TStyleElement platform;
        platform.Children = {element("BUTTONSTYLE", "Control", {}), element("editstyle", "Control", {}),
                             element("panelstyle", "Control", {})};
        platform.Children[0].FixedHeight = 30;
        platform.Children[1].FixedHeight = 28;
        platform.Children[2].FixedHeight = 50;
        // Platform heights are matched by style name with case ignored (BUTTONSTYLE matches
        // buttonstyle). The width is left alone, a zero height stays zero, a style unknown to the
        // platform keeps its height, and a non-control element keeps its own height even when the
        // names match.
        MatchDefaultMetrics(style, &platform, 13);
        QCOMPARE(style.Children[0].FixedHeight, 30.0);
        QCOMPARE(style.Children[0].FixedWidth, 80.0);
        QCOMPARE(style.Children[1].FixedHeight, 0.0);   // no fixed height of its own
        QCOMPARE(style.Children[2].FixedHeight, 19.0);  // unknown to the platform
        QCOMPARE(style.Children[3].FixedHeight, 40.0);  // not a control
    }

    void darkeningPassTreatsElementsByNameAndKind()
    {
        TStyleElement style;
        style.Children = {
            element("BackgroundStyle", "Rectangle",
                    {objectProperty("Fill", "Brush", {colorProperty("Color", 0xfff0f0f0)})}),
            element("linefill", "Brush", {colorProperty("Color", 0xff808080)}),
            element("labelstyle", "Text", {colorProperty("Color", 0xff808080)}),
            element("buttonstyle", "Control",
                    {colorProperty("Color", 0xff808080), colorProperty("hotcolor", 0xff808080),
                     colorProperty("FontColor", 0xff808080),
                     objectProperty("TextSettings", "TextSettings", {colorProperty("Color", 0xff808080)}),
                     objectProperty("Fill", "Brush", {colorProperty("Color", 0xffb0b0b0)})}),
            element("backgroundstyle", "Brush", {colorProperty("Color", 0xffb0b0b0)}),
        };
        // The shape named BackgroundStyle (case ignored) gets a black fill even from near white,
        // which DarkenColor alone would keep. The brush linefill gets a different value than
        // DarkenColor would give. Text elements, hotcolor, FontColor and text settings keep their
        // colours. Other colours go through DarkenColor, including a brush that merely shares the
        // name backgroundstyle.
        DarkenStyle(style);
        QCOMPARE(colorAt(style.Children[0], {"Fill", "Color"}), QRgb(0xff000000));
        QCOMPARE(colorAt(style.Children[1], {"Color"}), QRgb(0xff2a2a2a));
        QCOMPARE(colorAt(style.Children[2], {"Color"}), QRgb(0xff808080));
        QCOMPARE(colorAt(style.Children[3], {"Color"}), QRgb(0xff000000));
        QCOMPARE(colorAt(style.Children[3], {"hotcolor"}), QRgb(0xff808080));
        QCOMPARE(colorAt(style.Children[3], {"FontColor"}), QRgb(0xff808080));
        QCOMPARE(colorAt(style.Children[3], {"TextSettings", "Color"}), QRgb(0xff808080));
        QCOMPARE(colorAt(style.Children[3], {"Fill", "Color"}), QRgb(0xff353535));
        QCOMPARE(colorAt(style.Children[4], {"Color"}), QRgb(0xff353535));
    }

    void accentPassReachesTextColoursBitmapsAndCollections()
    {
        QImage bitmap(2, 1, QImage::Format_ARGB32);
        bitmap.setPixel(0, 0, 0xff3a96dd);
        bitmap.setPixel(1, 0, 0x003a96dd);
        TStyleProperty bitmapProperty;
        bitmapProperty.Name = "Check";
        bitmapProperty.Type = TStyleProperty::TType::MultiBitmap;
        bitmapProperty.Bitmaps = {bitmap, bitmap};
        TStyleProperty points;
        points.Name = "Points";
        points.Type = TStyleProperty::TType::Collection;
        points.Items = {
            std::make_shared<TStyleObject>(TStyleObject{"GradientPoint", {colorProperty("Color", 0xff3a96dd)}})};

        TStyleElement style =
            element("checkboxstyle", "Control",
                    {objectProperty("TextSettings", "TextSettings", {colorProperty("FontColor", 0xff3a96dd)}),
                     bitmapProperty, objectProperty("Fill", "Brush", {points})});
        // The shift reaches a colour inside text settings, every image of a multi-bitmap pixel by
        // pixel with transparent pixels left alone, and the colours of objects held in a
        // collection.
        ShiftAccents(style, 0.36f);
        QCOMPARE(colorAt(style, {"TextSettings", "FontColor"}), QRgb(0xff3add54));
        for (const QImage& shifted : style.Find("Check")->Bitmaps) {
            QCOMPARE(shifted.pixel(0, 0), QRgb(0xff3add54));
            QCOMPARE(shifted.pixel(1, 0), QRgb(0x003a96dd));
        }
        QCOMPARE(style.Find("Fill")->Object->Find("Points")->Items[0]->Find("Color")->Color, QRgb(0xff3add54));
    }

    void nestingIsFollowedToDepthThree()
    {
        // Depth 0 is the element; the colour at depth 3 changes, the one at depth 4 does not.
        TStyleProperty deepest = objectProperty("D4", "Brush", {colorProperty("Color", 0xff808080)});
        TStyleProperty depth3 = objectProperty("D3", "Brush", {colorProperty("Color", 0xff808080), deepest});
        TStyleProperty depth2 = objectProperty("D2", "Brush", {depth3});
        TStyleElement style = element("x", "Control", {objectProperty("D1", "Brush", {depth2})});
        DarkenStyle(style);
        QCOMPARE(colorAt(style, {"D1", "D2", "D3", "Color"}), QRgb(0xff000000));
        QCOMPARE(colorAt(style, {"D1", "D2", "D3", "D4", "Color"}), QRgb(0xff808080));
    }

    void oneFailingPropertyDoesNotStopTheWalk()
    {
        TStyleElement style =
            element("x", "Control", {colorProperty("Broken", 0xff808080), colorProperty("Next", 0xff808080)});
        // Marking Broken read-only and throwing from its callback shows that a failure on one
        // property is contained and the walk still reaches Next.
        style.Properties[0].Writable = false;
        TPropertyVisitor visitor;
        visitor.OnColor = [](TStyleProperty& property) {
            if (property.Name == "Broken")
                throw std::runtime_error("unreadable");
            property.Color = DarkenColor(property.Color);
        };
        // WalkProperties hands each colour property to OnColor.
        WalkProperties(style, visitor);
        QCOMPARE(colorAt(style, {"Broken"}), QRgb(0xff808080));
        QCOMPARE(colorAt(style, {"Next"}), QRgb(0xff000000));

        DarkenStyle(style);  // a read-only colour is never written
        QCOMPARE(colorAt(style, {"Broken"}), QRgb(0xff808080));
    }

    void builtInStyleHasWhatThePassesNeed()
    {
        // The resource must hold what the passes look up by name: a backgroundstyle shape, a
        // linefill brush, a two-image check bitmap whose second image is twice the size of the
        // first, and a blue selection fill for the accent pass to shift.
        const TStyleElement style = ParseStyleJson(DarkStyleResource());
        QVERIFY(!style.Children.empty());
        QVERIFY(style.FindStyle("backgroundstyle") && style.FindStyle("backgroundstyle")->IsShape());
        QVERIFY(style.FindStyle("linefill") && style.FindStyle("linefill")->IsBrush());
        const TStyleProperty* check = style.FindStyle("checkboxstyle")->Find("Check");
        QVERIFY(check && check->Type == TStyleProperty::TType::MultiBitmap && check->Bitmaps.size() == 2);
        QCOMPARE(check->Bitmaps[1].size(), check->Bitmaps[0].size() * 2);
        QVERIFY(isBlueAccent(colorAt(*style.FindStyle("selectionstyle"), {"Fill", "Color"})));
    }

    void greenAndOrangeSkinsLeaveNoBlueBehind_data()
    {
        QTest::addColumn<TAppSkin>("skin");
        QTest::addColumn<bool>("blueLeft");
        QTest::newRow("green") << TAppSkin::skDark << false;
        QTest::newRow("blue") << TAppSkin::skDarkBlue << true;
        QTest::newRow("orange") << TAppSkin::skDarkOrange << false;
    }
    void greenAndOrangeSkinsLeaveNoBlueBehind()
    {
        QFETCH(TAppSkin, skin);
        QFETCH(bool, blueLeft);
        // Loading with no platform style applies the skin's passes to the built-in style; the
        // background is black in every dark skin, and blue accents may remain only in the blue
        // skin.
        std::optional<TStyleElement> style = LoadDarkStyle(skin, nullptr);
        QVERIFY(style);
        QCOMPARE(colorAt(*style->FindStyle("backgroundstyle"), {"Fill", "Color"}), QRgb(0xff000000));
        int blue = 0;
        TPropertyVisitor visitor;
        visitor.OnColor = [&](TStyleProperty& property) { blue += isBlueAccent(property.Color); };
        visitor.OnBitmap = [&](QImage& bitmap) {
            // The mapper returns each pixel unchanged; it is used only to count blue pixels.
            MapPixels(bitmap, [&](QRgb pixel) {
                blue += isBlueAccent(pixel);
                return pixel;
            });
        };
        // WalkElements visits each element of the tree and WalkProperties each element's
        // properties, so both colours and bitmap pixels are counted.
        WalkElements(*style, [&](TStyleElement& e) { WalkProperties(e, visitor); });
        QCOMPARE(blue > 0, blueLeft);
    }

    void brokenStyleTextGivesNoStyle()
    {
        // Text that cannot be parsed gives an empty result rather than a partial style.
        QVERIFY(!BuildDarkStyle("not json", TAppSkin::skDark, nullptr, 13));
        QVERIFY(BuildDarkStyle(DarkStyleResource(), TAppSkin::skDark, nullptr, 13));
    }

    void applySkinSwitchesLookAndPalette_data()
    {
        QTest::addColumn<TAppSkin>("skin");
        QTest::addColumn<QRgb>("accent");
        QTest::addColumn<QRgb>("panel");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << TAppSkin::skLight << QRgb(0xff0078d7) << QRgb(0xfff4f4f4) << false;
        QTest::newRow("green") << TAppSkin::skDark << QRgb(0xff3fb950) << QRgb(0xff262626) << true;
        QTest::newRow("blue") << TAppSkin::skDarkBlue << QRgb(0xff3a96dd) << QRgb(0xff262626) << true;
        QTest::newRow("orange") << TAppSkin::skDarkOrange << QRgb(0xffe8730c) << QRgb(0xff262626) << true;
    }
    void applySkinSwitchesLookAndPalette()
    {
        QFETCH(TAppSkin, skin);
        QFETCH(QRgb, accent);
        QFETCH(QRgb, panel);
        QFETCH(bool, dark);
        // A skin sets the theme colours, the application palette and the style sheet together:
        // dark skins get a black window colour and a non-empty style sheet, and the light skin
        // clears the style sheet.
        ApplySkin(skin);
        QCOMPARE(CurrentSkin(), skin);
        QCOMPARE(IsDarkSkin(), dark);
        QCOMPARE(AccentColor(), accent);
        QCOMPARE(PanelColor(), panel);
        QCOMPARE(TextColor(), dark ? QRgb(0xffededed) : QRgb(0xff202020));
        QCOMPARE(MutedTextColor(), dark ? QRgb(0xff9a9a9a) : QRgb(0xff707070));
        QCOMPARE(qApp->palette().color(QPalette::Window) == QColor(Qt::black), dark);
        QCOMPARE(qApp->styleSheet().isEmpty(), !dark);

        QDialog form;
        // ApplyFormFill turns on background filling only in dark skins, painting the form's window
        // colour black.
        ApplyFormFill(&form);
        QCOMPARE(form.autoFillBackground(), dark);
        if (dark)
            QCOMPARE(form.palette().color(QPalette::Window), QColor(Qt::black));
    }

    void formFillFollowsSkinChanges()
    {
        QDialog form;
        // A window that exists before the skin changes, as the main window does.
        QLabel label("Text", &form);
        QLineEdit edit(&form);
        form.show();
        // Switching between dark and light checks that a form switched back to light loses its
        // black fill, and that child widgets follow the application palette instead of keeping
        // colours from the earlier skin.
        for (TAppSkin skin : {TAppSkin::skDarkOrange, TAppSkin::skLight, TAppSkin::skDarkBlue, TAppSkin::skLight}) {
            ApplySkin(skin);
            ApplyFormFill(&form);
            QCOMPARE(form.autoFillBackground(), IsDarkSkin());
            const QColor expected = IsDarkSkin() ? QColor(Qt::black) : qApp->palette().color(QPalette::Window);
            QCOMPARE(form.palette().color(QPalette::Window), expected);
            QVERIFY2(label.palette().color(QPalette::WindowText) == qApp->palette().color(QPalette::WindowText),
                     qPrintable(SkinDisplayName(skin)));
            QVERIFY2(edit.palette().color(QPalette::Base) == qApp->palette().color(QPalette::Base),
                     qPrintable(SkinDisplayName(skin)));
        }
    }

    // Grabs both dialogs in every skin into the build folder (for looking at them) and checks
    // that the window background and the header take the skin's colours.
    void dialogsTakeTheSkin_data()
    {
        QTest::addColumn<TAppSkin>("skin");
        QTest::newRow("hell") << TAppSkin::skLight;
        QTest::newRow("dunkel-gruen") << TAppSkin::skDark;
        QTest::newRow("dunkel-blau") << TAppSkin::skDarkBlue;
        QTest::newRow("dunkel-orange") << TAppSkin::skDarkOrange;
    }
    void dialogsTakeTheSkin()
    {
        QFETCH(TAppSkin, skin);
        ApplySkin(skin);
        // Screenshots go below the folder named by the binary-folder environment variable, or
        // below the working directory when it is unset.
        const QString folder = qEnvironmentVariable("VELLUMO_BINARY_DIR", ".") + "/screenshots/dialogs";
        QVERIFY(QDir().mkpath(folder));
        const QString name = folder + "/" + QTest::currentDataTag();

        TSettingsForm settings;
        // ApplyFormFill is called before Build here, so the fill must also hold for widgets added
        // afterwards.
        ApplyFormFill(&settings);
        settings.Build();
        settings.show();
        // Processing events lets the shown form lay out and paint before it is grabbed.
        QCoreApplication::processEvents();
        const QImage settingsImage = settings.grab().toImage();
        QVERIFY(settingsImage.save(name + "-einstellungen.png"));

        TAboutForm about;
        ApplyFormFill(&about);
        // The settings path points at a file in the temp folder that the test does not create, so
        // the about form shows its default maker lines.
        about.Build(QDir::temp().filePath("vellumo-keine.ini"), "Ausgabe       : Ziel: neben der XML-Datei");
        about.show();
        QCoreApplication::processEvents();
        const QImage aboutImage = about.grab().toImage();
        QVERIFY(aboutImage.save(name + "-info.png"));

        // Point (610, 10) is read as the settings form's background, which must be black in dark
        // skins and the palette's window colour in the light skin.
        const QRgb background = settingsImage.pixel(610, 10);
        if (IsDarkSkin())
            QCOMPARE(background, QRgb(0xff000000));
        else
            QCOMPARE(background, qApp->palette().color(QPalette::Window).rgba());
        // In the full about form, the top of the header must show the panel colour and row 116 the
        // accent colour, as headerUsesTheSkinColours checks on the header alone.
        QCOMPARE(aboutImage.pixel(590, 5), PanelColor());
        QCOMPARE(aboutImage.pixel(590, 116), AccentColor());
    }

    void displayNames()
    {
        QCOMPARE(SkinDisplayName(TAppSkin::skDark), QString("Dunkel – grüne Akzente"));
        QCOMPARE(SkinDisplayName(TAppSkin::skDarkBlue), QString("Dunkel – blaue Akzente"));
        QCOMPARE(SkinDisplayName(TAppSkin::skDarkOrange), QString("Dunkel – orange Akzente"));
    }

    // Runs last: it takes the style resource away for the rest of the program.
    void missingStyleFallsBackToLightSilently()
    {
        ApplySkin(TAppSkin::skDarkBlue);
        QVERIFY(IsDarkSkin());
        QVERIFY(!DarkStyleResource().isEmpty());
        // Unregistering the compiled-in themes resource makes DarkStyleResource return empty; a
        // request for a dark skin then falls back silently to light with its default accent.
        Q_CLEANUP_RESOURCE(themes);
        QVERIFY(DarkStyleResource().isEmpty());
        ApplySkin(TAppSkin::skDark);
        // CurrentSkin reports light rather than the requested dark skin, so callers see the
        // fallback.
        QCOMPARE(CurrentSkin(), TAppSkin::skLight);
        QVERIFY(!IsDarkSkin());
        QCOMPARE(AccentColor(), QRgb(0xff0078d7));
        QVERIFY(qApp->styleSheet().isEmpty());
    }
};

QTEST_MAIN(TestAppTheme)
#include "TestAppTheme.moc"
