// TrueType parsing (metrics, WinAnsi widths, damaged files) and how a face becomes a font file.
#include "pdf/FontLookup.h"
#include "pdf/PdfFont.h"
#include "pdf/TrueType.h"

#include "base/UserError.h"

#include "PdfTestFiles.h"
#include "SharedPaths.h"
#include "TestFont.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string ParseError(const TBytes& data)
{
    try {
        ParseTrueType(data);
    } catch (const EUserError& e) {
        return e.what();
    }
    return "";
}

TEST(ParseTrueType, ScalesMetricsToThousandthsOfTheEm)
{
    TTestFontSpec spec;
    spec.UnitsPerEm = 2048;
    spec.Glyphs = {{u'a', 1139}, {u'€', 1024}, {u'„', 1}};
    spec.Ascent = 1901;
    spec.Descent = -483;
    spec.BBox = {-1361, -665, 4096, 2060};
    spec.MissingWidth = 1536;
    const TTrueTypeMetrics m = ParseTrueType(BuildTestFont(spec));
    EXPECT_EQ(m.Widths['a'], 556);
    EXPECT_EQ(m.Widths[0x80], 500);
    EXPECT_EQ(m.Widths[0x84], 0);    // 1000/2048 rounds to 0
    EXPECT_EQ(m.Widths['b'], 750);   // unmapped: the missing glyph's width
    EXPECT_EQ(m.Widths[0x81], 0);    // undefined in code page 1252
    for (int c = 0; c < 32; ++c)
        EXPECT_EQ(m.Widths[c], 0) << c;
    EXPECT_EQ(m.Ascent, 928);
    EXPECT_EQ(m.Descent, -236);
    EXPECT_EQ(m.BBox, (std::array<std::int32_t, 4>{-665, -325, 2000, 1006}));
    EXPECT_EQ(m.CapHeight, m.Ascent);
    EXPECT_EQ(m.ItalicAngle, 0);
}

TEST(ParseTrueType, FindsGlyphsThroughTheGlyphIdArrayAndSharedLastMetric)
{
    TTestFontSpec spec;
    spec.Glyphs = {{u'A', 600}, {u'B', 700}, {u'C', 800}};
    spec.UseGlyphIdArray = true;
    spec.NumberOfHMetrics = 2;  // glyphs 2 and 3 share the advance of glyph 1
    const TTrueTypeMetrics m = ParseTrueType(BuildTestFont(spec));
    EXPECT_EQ(m.Widths['A'], 600);
    EXPECT_EQ(m.Widths['B'], 600);
    EXPECT_EQ(m.Widths['C'], 600);
    EXPECT_EQ(m.Widths['D'], 300);
}

TEST(ParseTrueType, TakesCapHeightFromOs2VersionTwoAndItalicAngleFromPost)
{
    const std::pair<int, int> cases[] = {{-1, 800}, {0, 800}, {1, 800}, {2, 700}, {4, 700}};
    for (const auto& [version, capHeight] : cases) {
        TTestFontSpec spec = MonospacedSpec();
        spec.Os2Version = version;
        EXPECT_EQ(ParseTrueType(BuildTestFont(spec)).CapHeight, capHeight) << "OS/2 version " << version;
    }
    TTestFontSpec spec = MonospacedSpec();
    spec.HasPost = true;
    spec.ItalicWhole = -13;
    spec.ItalicFraction = 32768;
    EXPECT_EQ(ParseTrueType(BuildTestFont(spec)).ItalicAngle, -12.5);
}

TEST(ParseTrueType, RoundsHalvesToEven)
{
    EXPECT_EQ(ToThousandths(1139, 2048), 556);
    EXPECT_EQ(ToThousandths(1, 2000), 0);
    EXPECT_EQ(ToThousandths(3, 2000), 2);
    EXPECT_EQ(ToThousandths(-3, 2000), -2);
    EXPECT_EQ(ToThousandths(-5, 2000), -2);
    EXPECT_EQ(ToThousandths(2048, 2048), 1000);
}

TEST(ParseTrueType, RefusesMissingTablesAndCmapsWithoutUnicode)
{
    for (const char* tag : {"head", "hhea", "hmtx", "cmap"}) {
        TTestFontSpec spec = MonospacedSpec();
        spec.Omit = {tag};
        EXPECT_EQ(ParseError(BuildTestFont(spec)), "Unvollständige TrueType-Schrift") << tag;
    }
    TTestFontSpec symbol = MonospacedSpec();
    symbol.CmapEncoding = 0;
    EXPECT_EQ(ParseError(BuildTestFont(symbol)), "TrueType-Schrift ohne Unicode-cmap (Format 4)");
    TTestFontSpec format6 = MonospacedSpec();
    format6.CmapFormat = 6;
    EXPECT_EQ(ParseError(BuildTestFont(format6)), "TrueType-Schrift ohne Unicode-cmap (Format 4)");
    TTestFontSpec noEm = MonospacedSpec();
    noEm.UnitsPerEm = 0;
    EXPECT_EQ(ParseError(BuildTestFont(noEm)), "Unvollständige TrueType-Schrift");
}

TEST(ParseTrueType, NeverReadsOutsideADamagedFile)
{
    const TBytes font = BuildTestFont(MonospacedSpec());
    for (std::size_t length = 0; length < font.size(); ++length) {
        const TBytes cut(font.begin(), font.begin() + static_cast<std::ptrdiff_t>(length));
        const std::string error = ParseError(cut);
        if (length < font.size() - 4) {
            EXPECT_EQ(error, "Unvollständige TrueType-Schrift") << "cut at " << length;
        }
    }
    // Every byte of the table directory and headers set to 0xFF in turn: offsets point far outside.
    for (std::size_t pos = 4; pos < 300 && pos < font.size(); ++pos) {
        TBytes damaged = font;
        damaged[pos] = 0xFF;
        damaged[pos ^ 1] = 0xFF;
        const std::string error = ParseError(damaged);
        EXPECT_TRUE(error.empty() || error == "Unvollständige TrueType-Schrift" ||
                    error == "TrueType-Schrift ohne Unicode-cmap (Format 4)")
            << error;
    }
}

class FontFiles : public testing::Test {
protected:
    void SetUp() override
    {
        Home = TestFolder();
        fs::create_directories(Home / "Library/Fonts");
        fs::create_directories(Home / ".fonts/sub");
        if (const char* home = std::getenv("HOME"))
            SavedHome = home;
        setenv("HOME", Home.c_str(), 1);
    }
    void TearDown() override { setenv("HOME", SavedHome.c_str(), 1); }

    std::string UserError(const std::string& face, bool bold)
    {
        try {
            TPdfFont font(face, bold, "F1");
        } catch (const EUserError& e) {
            return e.what();
        }
        return "";
    }

    fs::path Home;
    std::string SavedHome;
};

TEST_F(FontFiles, FindsTheFamilyInTheUserFolderUnderItsCandidateNames)
{
    TTestFontSpec regularSpec = MonospacedSpec();
    TTestFontSpec boldSpec = MonospacedSpec();
    boldSpec.Glyphs[0].second = 600;
    const TBytes regular = BuildTestFont(regularSpec);
    const TBytes bold = BuildTestFont(boldSpec);
    WriteTestFont(Home / "Library/Fonts/Vellumo Test.ttf", regular);
    WriteTestFont(Home / "Library/Fonts/Vellumo Test Bold.ttf", bold);
    WriteTestFont(Home / ".fonts/sub/VellumoProbe-Regular.ttf", regular);
    WriteTestFont(Home / ".fonts/sub/VellumoProbe-Bold.ttf", bold);

    const TPdfFont r("Vellumo Test", false, "F1");
    EXPECT_EQ(r.BaseFont(), "VellumoTest");
    EXPECT_EQ(r.Data(), regular);
    const TPdfFont b("Vellumo Test", true, "F2");
    EXPECT_EQ(b.BaseFont(), "VellumoTest-Bold");
    EXPECT_EQ(b.Data(), bold);
    EXPECT_EQ(b.Widths()[' '], 600);

    EXPECT_EQ(FindFontFile("Vellumo Probe", false), (Home / ".fonts/sub/VellumoProbe-Regular.ttf").string());
    EXPECT_EQ(FindFontFile("VellumoProbe", true), (Home / ".fonts/sub/VellumoProbe-Bold.ttf").string());
}

TEST_F(FontFiles, UsesADirectTtfPathForRegularAndBoldAlike)
{
    const TBytes data = BuildTestFont(MonospacedSpec());
    const fs::path path = WriteTestFont(Home / "My Font.TTF", data);
    for (bool bold : {false, true}) {
        const TPdfFont font(path.string(), bold, "F1");
        EXPECT_EQ(font.BaseFont(), "MyFont");
        EXPECT_EQ(font.Data(), data);
    }
    const fs::path odd = WriteTestFont(Home / "ä ö.ttf", data);
    EXPECT_EQ(TPdfFont(odd.string(), false, "F1").BaseFont(), "Font");
}

TEST_F(FontFiles, FallsBackToArialMetricsButKeepsTheRequestedName)
{
    if (FindFontFile("Arial", false).empty() && FindFontFile("Liberation Sans", false).empty())
        GTEST_SKIP() << "neither Arial nor Liberation Sans is installed";
    const TPdfFont font("Nirgends Vorhanden", true, "F1");
    EXPECT_EQ(font.BaseFont(), "NirgendsVorhanden-Bold");
    EXPECT_GT(font.Widths()['A'], 0);
    // A .ttf path that does not exist is looked up like a family name.
    const TPdfFont missing((Home / "weg.ttf").string(), false, "F1");
    EXPECT_GT(missing.Widths()['A'], 0);
}

TEST_F(FontFiles, RefusesFilesThatAreNoPlainTrueType)
{
    const std::string expected = " ist keine einfache TrueType-Datei (z.B. TTC/OTF). "
                                 "Bitte in der INI eine andere Schrift wählen (z.B. Arial).";
    TBytes otf = BuildTestFont(MonospacedSpec());
    std::copy_n("OTTO", 4, otf.begin());
    const fs::path otfPath = WriteTestFont(Home / "Library/Fonts/Kantig.ttf", otf);
    EXPECT_EQ(UserError("Kantig", false), "Schrift Kantig" + expected);
    const fs::path ttc = WriteTestFont(Home / "Sammlung.ttf", TBytes{'t', 't', 'c', 'f', 0, 1, 0, 0});
    EXPECT_EQ(UserError(ttc.string(), false), "Schrift " + ttc.string() + expected);
    const fs::path tiny = WriteTestFont(Home / "Klein.ttf", TBytes{0, 1, 0, 0, 0, 0});
    EXPECT_EQ(UserError(tiny.string(), true), "Schrift " + tiny.string() + expected);
    TTestFontSpec symbol = MonospacedSpec();
    symbol.CmapEncoding = 0;
    const fs::path symbolPath = WriteTestFont(Home / "Symbol.ttf", BuildTestFont(symbol));
    EXPECT_EQ(UserError(symbolPath.string(), false), "TrueType-Schrift ohne Unicode-cmap (Format 4)");
}

TEST(SystemFonts, LoadsDejaVuSansThroughTheLinuxFontFolders)
{
    if (FindFontFile("DejaVu Sans", false).empty())
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    const TPdfFont regular("DejaVu Sans", false, "F1");
    const TPdfFont bold("DejaVu Sans", true, "F2");
    EXPECT_EQ(regular.BaseFont(), "DejaVuSans");
    EXPECT_EQ(bold.BaseFont(), "DejaVuSans-Bold");
    EXPECT_NE(regular.Data(), bold.Data());
    EXPECT_GT(bold.Widths()['m'], regular.Widths()['m']);
    EXPECT_GT(regular.Widths()[0x80], 0);
}

TEST(SystemFonts, AcceptsFontconfigOnlyForTheRequestedFamily)
{
    // fontconfig answers every request with some font; a made-up family must still find nothing.
    EXPECT_EQ(FindFontFile("Keine Solche Familie", false), "");
    EXPECT_EQ(FindFontFile("../../etc/passwd", false), "");
}

}  // namespace
