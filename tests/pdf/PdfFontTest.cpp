// TrueType parsing (metrics, character maps, damaged files), font subsets, and how a face
// becomes a font file.
#include "pdf/FontLookup.h"
#include "pdf/FontSubset.h"
#include "pdf/PdfFaceSet.h"
#include "pdf/PdfFont.h"
#include "pdf/TrueType.h"

#include "base/UserError.h"
#include "pdf/FileRead.h"

#include "PdfTestFiles.h"
#include "SharedPaths.h"
#include "TestFont.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The face takes shared ownership of a const copy of the bytes.
TTrueTypeFace Parse(const TBytes& data)
{
    return TTrueTypeFace(std::make_shared<const TBytes>(data));
}

// Returns the EUserError message, or an empty string when parsing succeeds; any other exception
// propagates and fails the test.
std::string ParseError(const TBytes& data)
{
    try {
        Parse(data);
    } catch (const EUserError& e) {
        return e.what();
    }
    return "";
}

// Advance width, in thousandths of the em, of the glyph the character maps to.
std::int32_t WidthOf(const TTrueTypeFace& face, char32_t c)
{
    return face.AdvanceWidth(face.GlyphOf(c));
}

TEST(TrueTypeFace, ScalesMetricsToThousandthsOfTheEm)
{
    TTestFontSpec spec;
    spec.UnitsPerEm = 2048;
    // At 2048 units per em: 1139 → 556.15 → 556, and 1024 → 500.
    spec.Glyphs = {{U'a', 1139}, {U'€', 1024}, {U'„', 1}};
    spec.Ascent = 1901;
    spec.Descent = -483;
    spec.BBox = {-1361, -665, 4096, 2060};
    spec.MissingWidth = 1536;
    const TTrueTypeFace face = Parse(BuildTestFont(spec));
    EXPECT_EQ(WidthOf(face, U'a'), 556);
    EXPECT_EQ(WidthOf(face, U'€'), 500);
    EXPECT_EQ(WidthOf(face, U'„'), 0);  // 1000/2048 rounds to 0
    EXPECT_EQ(face.GlyphOf(U'b'), 0);
    // 1536 × 1000 / 2048 = 750.
    EXPECT_EQ(WidthOf(face, U'b'), 750);  // unmapped: the missing glyph's width
    EXPECT_EQ(face.Ascent, 928);
    // 1901 → 928.2 → 928, and −483 → −235.8 → −236.
    EXPECT_EQ(face.Descent, -236);
    // −1361 → −664.6 → −665, −665 → −324.7 → −325, 4096 → 2000, and 2060 → 1005.9 → 1006.
    EXPECT_EQ(face.BBox, (std::array<std::int32_t, 4>{-665, -325, 2000, 1006}));
    EXPECT_EQ(face.CapHeight, face.Ascent);
    EXPECT_EQ(face.ItalicAngle, 0);
}

TEST(TrueTypeFace, FindsGlyphsThroughEveryMapKindAndSharedLastMetric)
{
    TTestFontSpec spec;
    spec.Glyphs = {{U'A', 600}, {U'B', 700}, {U'C', 800}};
    // The character map stores glyphs through its glyph-ID array rather than by delta alone, so
    // that lookup path is exercised.
    spec.UseGlyphIdArray = true;
    spec.NumberOfHMetrics = 2;  // glyphs 2 and 3 share the advance of glyph 1
    const TTrueTypeFace face = Parse(BuildTestFont(spec));
    EXPECT_EQ(WidthOf(face, U'A'), 600);
    EXPECT_EQ(WidthOf(face, U'B'), 600);
    EXPECT_EQ(WidthOf(face, U'C'), 600);
    // D has no mapping, so glyph 0's width is used: 300 here.
    EXPECT_EQ(WidthOf(face, U'D'), 300);

    TTestFontSpec wide;
    // Format 12 maps characters beyond U+FFFF; glyphs are numbered from 1 in the order listed, and
    // an unlisted neighbour maps to 0.
    wide.CmapFormat = 12;
    wide.Glyphs = {{U'A', 600}, {U'\U0001D11E', 900}, {U'\U00020000', 1000}};
    const TTrueTypeFace full = Parse(BuildTestFont(wide));
    EXPECT_EQ(full.GlyphOf(U'A'), 1);
    EXPECT_EQ(full.GlyphOf(U'\U0001D11E'), 2);
    EXPECT_EQ(WidthOf(full, U'\U00020000'), 1000);
    EXPECT_EQ(full.GlyphOf(U'\U0001D11F'), 0);
}

TEST(TrueTypeFace, TakesCapHeightFromOs2VersionTwoAndItalicAngleFromPost)
{
    // Below OS/2 version 2, including the case given as −1, the cap height falls back to the
    // ascent of 800. From version 2 on, the table's 700 is read.
    const std::pair<int, int> cases[] = {{-1, 800}, {0, 800}, {1, 800}, {2, 700}, {4, 700}};
    for (const auto& [version, capHeight] : cases) {
        TTestFontSpec spec = MonospacedSpec();
        spec.Os2Version = version;
        EXPECT_EQ(Parse(BuildTestFont(spec)).CapHeight, capHeight) << "OS/2 version " << version;
    }
    TTestFontSpec spec = MonospacedSpec();
    spec.HasPost = true;
    // The post table's angle is 16.16 fixed point: −13 + 32768 / 65536 = −12.5.
    spec.ItalicWhole = -13;
    spec.ItalicFraction = 32768;
    EXPECT_EQ(Parse(BuildTestFont(spec)).ItalicAngle, -12.5);
}

TEST(TrueTypeFace, RoundsHalvesToEven)
{
    // 1139 × 1000 / 2048 = 556.15 → 556. Exact halves go to the even neighbour: 0.5 → 0, 1.5 → 2,
    // −1.5 → −2, −2.5 → −2.
    EXPECT_EQ(ToThousandths(1139, 2048), 556);
    EXPECT_EQ(ToThousandths(1, 2000), 0);
    EXPECT_EQ(ToThousandths(3, 2000), 2);
    EXPECT_EQ(ToThousandths(-3, 2000), -2);
    EXPECT_EQ(ToThousandths(-5, 2000), -2);
    EXPECT_EQ(ToThousandths(2048, 2048), 1000);
}

TEST(TrueTypeFace, RefusesMissingTablesAndCmapsWithoutUnicode)
{
    // Leaving out any one of these seven tables makes the font incomplete.
    for (const char* tag : {"head", "hhea", "hmtx", "cmap", "maxp", "loca", "glyf"}) {
        TTestFontSpec spec = MonospacedSpec();
        spec.Omit = {tag};
        EXPECT_EQ(ParseError(BuildTestFont(spec)), "Unvollständige TrueType-Schrift") << tag;
    }
    TTestFontSpec symbol = MonospacedSpec();
    // A symbol encoding, or a map in format 6, counts as having no Unicode map.
    symbol.CmapEncoding = 0;
    EXPECT_EQ(ParseError(BuildTestFont(symbol)), "TrueType-Schrift ohne Unicode-cmap (Format 4)");
    TTestFontSpec format6 = MonospacedSpec();
    format6.CmapFormat = 6;
    EXPECT_EQ(ParseError(BuildTestFont(format6)), "TrueType-Schrift ohne Unicode-cmap (Format 4)");
    TTestFontSpec noEm = MonospacedSpec();
    // Units per em is the divisor in every scaled metric, and zero is refused as an incomplete
    // font.
    noEm.UnitsPerEm = 0;
    EXPECT_EQ(ParseError(BuildTestFont(noEm)), "Unvollständige TrueType-Schrift");
}

TEST(TrueTypeFace, NeverReadsOutsideADamagedFile)
{
    const TBytes font = BuildTestFont(MonospacedSpec());
    for (std::size_t length = 0; length < font.size(); ++length) {
        const TBytes cut(font.begin(), font.begin() + static_cast<std::ptrdiff_t>(length));
        const std::string error = ParseError(cut);
        // Every cut that removes more than the last four bytes must be refused; shorter cuts may
        // parse or fail.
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
        if (!error.empty())
            continue;
        // A file that parses must also subset and look up without reading outside.
        try {
            const TTrueTypeFace face = Parse(damaged);
            // The subset keeps glyph 0 and A's glyph, and maps A to new glyph 1.
            BuildFontSubset(face, {0, face.GlyphOf(U'A')}, {{U'A', 1}});
        } catch (const EUserError& e) {
            EXPECT_STREQ(e.what(), "Unvollständige TrueType-Schrift");
        }
    }
}

// A simple glyph of the subset has the contours, flags and coordinates of its source glyph and no
// hinting instructions; a composite glyph's records are its source's without the instructions flag.
void ExpectSameOutline(const TTrueTypeFace& source, std::uint16_t from, const TTrueTypeFace& subset, std::uint16_t to)
{
    // The glyph's own bytes, located through the face's glyph range.
    const auto bytes = [](const TTrueTypeFace& face, std::uint16_t glyph) {
        const TTrueTypeTable range = face.GlyphRange(glyph);
        return TBytes(face.Data().begin() + range.Offset, face.Data().begin() + range.Offset + range.Length);
    };
    const TBytes original = bytes(source, from);
    TBytes copy = bytes(subset, to);
    ASSERT_GE(original.size(), 10u);
    // A simple glyph starts with a signed contour count and four 16-bit bounds, 10 bytes in all; a
    // negative count marks a composite.
    const int contours = static_cast<std::int16_t>(original[0] << 8 | original[1]);
    if (contours < 0) {
        for (const auto& [component, at] : subset.Components(to))
            EXPECT_EQ(copy[at - 2] & 0x01, 0) << "instructions flag of glyph " << to;
        return;
    }
    // The instruction length follows the 10-byte header and one 16-bit end point per contour.
    // Example: 2 contours put it at byte 14.
    const std::size_t lengthAt = 10 + 2 * static_cast<std::size_t>(contours);
    const std::size_t instructions = original[lengthAt] << 8 | original[lengthAt + 1];
    EXPECT_EQ(TBytes(copy.begin(), copy.begin() + lengthAt), TBytes(original.begin(), original.begin() + lengthAt));
    EXPECT_EQ(copy[lengthAt] << 8 | copy[lengthAt + 1], 0);
    const TBytes points(original.begin() + lengthAt + 2 + instructions, original.end());
    copy.erase(copy.begin(), copy.begin() + lengthAt + 2);
    // The copy may be longer than the source points, so only its prefix is compared.
    ASSERT_GE(copy.size(), points.size());
    EXPECT_EQ(TBytes(copy.begin(), copy.begin() + points.size()), points) << "glyph " << to;
}

// A real font has composite glyphs ("Ä" is "A" and a diaeresis in many fonts): the subset keeps
// the components, renumbers the references and keeps every outline and advance.
TEST(FontSubset, KeepsComponentsAndMetricsOfTheGlyphsUsed)
{
    std::string path;
    // The first family found is kept; later names are not looked up.
    for (const char* family : {"Liberation Sans", "DejaVu Sans"})
        if (path.empty())
            path = FindFontFile(family, false);
    if (path.empty())
        GTEST_SKIP() << "neither Liberation Sans nor DejaVu Sans is installed";
    const TTrueTypeFace source(std::make_shared<const TBytes>(ReadWholeFile(path)));
    const std::u32string text = U"ÄŁóźΩЖ";
    // Glyph 0 stays first, so character i becomes glyph i + 1 in the subset.
    std::vector<std::uint16_t> glyphs{0};
    std::vector<std::pair<char32_t, std::uint16_t>> characters;
    for (char32_t c : text) {
        characters.emplace_back(c, static_cast<std::uint16_t>(glyphs.size()));
        glyphs.push_back(source.GlyphOf(c));
    }
    const TBytes program = BuildFontSubset(source, glyphs, characters);
    // The subset must be under a tenth of the source file.
    ASSERT_LT(program.size(), source.Data().size() / 10);
    const TTrueTypeFace subset(std::make_shared<const TBytes>(program));

    std::size_t composites = 0;
    for (std::uint16_t g = 0; g < subset.NumGlyphs(); ++g)
        for (const auto& [component, at] : subset.Components(g)) {
            ++composites;
            // Every renumbered component reference must point at a glyph inside the subset.
            EXPECT_LT(component, subset.NumGlyphs());
        }
    EXPECT_GT(composites, 0u) << "the test text should contain a composite glyph";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint16_t original = source.GlyphOf(text[i]);
        const std::uint16_t mapped = subset.GlyphOf(text[i]);
        EXPECT_EQ(mapped, i + 1) << "the subset's own map gives the new glyph";
        EXPECT_EQ(subset.AdvanceWidth(mapped), source.AdvanceWidth(original));
        EXPECT_EQ(subset.Components(mapped).size(), source.Components(original).size());
        ExpectSameOutline(source, original, subset, mapped);
    }
    for (const char* hinting : {"cvt ", "fpgm", "prep"})
        EXPECT_FALSE(subset.Tables().contains(hinting)) << hinting;
    std::uint32_t sum = 0;
    // Adds the file as big-endian 32-bit words, wrapping modulo 2³² through the unsigned type.
    for (std::size_t i = 0; i < program.size(); i += 4)
        sum +=
            static_cast<std::uint32_t>(program[i]) << 24 | program[i + 1] << 16 | program[i + 2] << 8 | program[i + 3];
    EXPECT_EQ(sum, 0xB1B0AFBAu) << "head.checkSumAdjustment makes the whole file sum to the magic number";
}

// HOME is pointed at a scratch folder with Library/Fonts and .fonts/sub, so the user font folders
// hold only the fonts a test writes there; TearDown restores the saved value.
class FontFiles : public testing::Test {
protected:
    void SetUp() override
    {
        Home = ScratchFolder("pdf");
        fs::create_directories(Home / "Library/Fonts");
        fs::create_directories(Home / ".fonts/sub");
        if (const char* home = std::getenv("HOME"))
            SavedHome = home;
        setenv("HOME", Home.c_str(), 1);
    }
    void TearDown() override { setenv("HOME", SavedHome.c_str(), 1); }

    // Builds a font in a fresh face set and returns the EUserError message, or an empty string if
    // construction succeeds.
    std::string UserError(const std::string& face, bool bold)
    {
        try {
            TPdfFaceSet faces;
            TPdfFont font(faces, face, bold);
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
    // The bold file differs in the first glyph's width, the space's, so the test can tell which
    // file was loaded.
    boldSpec.Glyphs[0].second = 600;
    const TBytes regular = BuildTestFont(regularSpec);
    const TBytes bold = BuildTestFont(boldSpec);
    WriteTestFont(Home / "Library/Fonts/Vellumo Test.ttf", regular);
    WriteTestFont(Home / "Library/Fonts/Vellumo Test Bold.ttf", bold);
    WriteTestFont(Home / ".fonts/sub/VellumoProbe-Regular.ttf", regular);
    // Family.ttf and "Family Bold.ttf" sit in Library/Fonts, while NoSpaces-Regular and
    // NoSpaces-Bold sit in a subfolder of .fonts, covering both naming schemes.
    WriteTestFont(Home / ".fonts/sub/VellumoProbe-Bold.ttf", bold);

    TPdfFaceSet faces;
    const TPdfFont r(faces, "Vellumo Test", false);
    EXPECT_EQ(r.Primary().Name(), "VellumoTest");
    EXPECT_EQ(r.Primary().Face().Data(), regular);
    const TPdfFont b(faces, "Vellumo Test", true);
    // The PDF name is the family without spaces, with "-Bold" added for the bold face.
    EXPECT_EQ(b.Primary().Name(), "VellumoTest-Bold");
    EXPECT_EQ(b.Primary().Face().Data(), bold);
    EXPECT_EQ(WidthOf(b.Primary().Face(), U' '), 600);
    EXPECT_FALSE(r.Substituted());

    // The family is found with or without its space.
    EXPECT_EQ(FindFontFile("Vellumo Probe", false), (Home / ".fonts/sub/VellumoProbe-Regular.ttf").string());
    EXPECT_EQ(FindFontFile("VellumoProbe", true), (Home / ".fonts/sub/VellumoProbe-Bold.ttf").string());
}

TEST_F(FontFiles, UsesADirectTtfPathForRegularAndBoldAlike)
{
    const TBytes data = BuildTestFont(MonospacedSpec());
    // The upper-case ".TTF" extension is still taken as a direct path.
    const fs::path path = WriteTestFont(Home / "My Font.TTF", data);
    TPdfFaceSet faces;
    for (bool bold : {false, true}) {
        const TPdfFont font(faces, path.string(), bold);
        EXPECT_EQ(font.Primary().Name(), "MyFont");
        EXPECT_EQ(font.Primary().Face().Data(), data);
        // Regular and bold from one path share one resource name.
        EXPECT_EQ(font.ResName(), "F1") << "one file, embedded once";
    }
    const fs::path odd = WriteTestFont(Home / "ä ö.ttf", data);
    // A file name with no usable letters gives the name "Font".
    EXPECT_EQ(TPdfFont(faces, odd.string(), false).Primary().Name(), "Font");
}

TEST_F(FontFiles, FallsBackToArialMetricsAndNamesWhatIsEmbedded)
{
    if (FindFontFile("Arial", false).empty() && FindFontFile("Liberation Sans", false).empty())
        GTEST_SKIP() << "neither Arial nor Liberation Sans is installed";
    TPdfFaceSet faces;
    // An unknown family is replaced, and the embedded face's real name is reported.
    const TPdfFont font(faces, "Nirgends Vorhanden", true);
    EXPECT_TRUE(font.Substituted());
    EXPECT_TRUE(font.Primary().Name() == "LiberationSans-Bold" || font.Primary().Name() == "Arial-BoldMT")
        << font.Primary().Name();
    EXPECT_GT(WidthOf(font.Primary().Face(), U'A'), 0);
    // A .ttf path that does not exist is looked up like a family name.
    const TPdfFont missing(faces, (Home / "weg.ttf").string(), false);
    EXPECT_TRUE(missing.Substituted());
    EXPECT_GT(WidthOf(missing.Primary().Face(), U'A'), 0);
    // Arial, when served by its metric twin, is not marked as substituted.
    EXPECT_FALSE(TPdfFont(faces, "Arial", false).Substituted()) << "Arial's metric twin is no substitute";
}

TEST_F(FontFiles, RefusesFilesThatAreNoPlainTrueType)
{
    const std::string expected =
        " ist keine einfache TrueType-Datei (z.B. TTC/OTF). "
        "Bitte in der INI eine andere Schrift wählen (z.B. Arial).";
    TBytes otf = BuildTestFont(MonospacedSpec());
    // The "OTTO" signature, a "ttcf" collection and a six-byte file all get the same message,
    // naming the family or path as given.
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
    // A symbol-only character map gives the parser's message unchanged.
    EXPECT_EQ(UserError(symbolPath.string(), false), "TrueType-Schrift ohne Unicode-cmap (Format 4)");
}

TEST(SystemFonts, LoadsDejaVuSansThroughTheLinuxFontFolders)
{
    if (FindFontFile("DejaVu Sans", false).empty())
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    TPdfFaceSet faces;
    const TPdfFont regular(faces, "DejaVu Sans", false);
    const TPdfFont bold(faces, "DejaVu Sans", true);
    EXPECT_EQ(regular.Primary().Name(), "DejaVuSans");
    EXPECT_EQ(bold.Primary().Name(), "DejaVuSans-Bold");
    EXPECT_FALSE(regular.Substituted());
    EXPECT_GT(regular.TextWidth("m", 10), 0);
    // The bold face must yield a wider "m" than the regular one.
    EXPECT_GT(bold.TextWidth("m", 10), regular.TextWidth("m", 10));
}

TEST(SystemFonts, AcceptsFontconfigOnlyForTheRequestedFamily)
{
    // fontconfig answers every request with some font; a made-up family must still find nothing.
    EXPECT_EQ(FindFontFile("Keine Solche Familie", false), "");
    // A path-like family name must find nothing either.
    EXPECT_EQ(FindFontFile("../../etc/passwd", false), "");
}

}  // namespace
