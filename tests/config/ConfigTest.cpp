/*
 * Tests how TConfig loads, saves and locates its INI settings file, along with the skin-name
 * helpers and the window placement. The ConfigFile fixture gives each test its own folder and file
 * path. WriteIni puts raw bytes at that path, and Loaded builds a TConfig on it and calls Load, so
 * each case reads back exactly what it just wrote. The save tests compare the whole written text,
 * which pins down section order, key order, the leading BOM and how unknown content survives.
 * TEnvironment puts environment variables back when it goes out of scope, so the path test leaves
 * the process as it found it.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "ScratchFolder.h"
#include "SharedPaths.h"
#include "base/UserError.h"
#include "config/Config.h"
#include "config/IniFile.h"

namespace fs = std::filesystem;

namespace {

// Fixture shared by the file-based tests; SwitchValue derives from it, so parameterised cases get
// the same fresh path.
class ConfigFile : public testing::Test {
protected:
    void SetUp() override
    {
        FDir = ScratchFolder("config");
        // The file itself is not created here, so a test that never calls WriteIni starts with no
        // settings file at all.
        FPath = (FDir / "Vellumo.ini").string();
    }

    // Binary mode keeps "\r\n" and the BOM bytes exactly as given. The temporary stream is closed
    // at the end of the statement, so the file is complete before the next Loaded.
    void WriteIni(const std::string& text) { std::ofstream(FPath, std::ios::binary) << text; }

    // A TConfig's fields hold defaults until Load runs, so every read-back goes through this
    // helper.
    TConfig Loaded()
    {
        TConfig c(FPath);
        c.Load();
        return c;
    }

    fs::path FDir;
    std::string FPath;
};

TEST_F(ConfigFile, MissingFileGivesDefaultsAndCreatesNothing)
{
    TConfig c = Loaded();
    EXPECT_EQ(c.Skin, TAppSkin::skDark);
    EXPECT_EQ(c.Pattern, "{Lieferant} - {Art} {Nummer}");
    EXPECT_EQ(c.OutputMode, TOutputMode::omBesideSource);
    EXPECT_EQ(c.OutputDir, "");
    EXPECT_FALSE(c.Overwrite);
    EXPECT_FALSE(c.OpenAfter);
    EXPECT_TRUE(c.EmbedOriginal);
    EXPECT_FALSE(c.PartialAsInvoice);
    EXPECT_TRUE(c.GiroCode);
    EXPECT_EQ(c.FontName, "Arial");
    EXPECT_EQ(c.LastDir, "");
    // Load must not create the file; only Save writes.
    EXPECT_FALSE(fs::exists(FPath));
}

TEST_F(ConfigFile, ReadsEveryKeyIgnoringNameCaseBomAndBlanks)
{
    // One input mixes every quirk the reader must accept: a BOM before a comment, CRLF and LF
    // endings, section names in lower and upper case, blanks around keys and values, and an "="
    // inside the Ordner value.
    WriteIni(
        "\xEF\xBB\xBF; Kommentar\r\n"
        "[allgemein]\r\n"
        "  darstellung =  Dunkel-Orange  \r\n"
        "LetzterOrdner=/home/u/Rechnungen\r\n"
        "[AUSGABE]\n"
        "Dateiname=  {Nummer}  \n"
        "Ziel=Ordner\n"
        "Ordner=/tmp/pdf = out\n"
        "Ueberschreiben=1\nOeffnen=1\nOriginalEinbetten=0\nTeilrechnungAlsRechnung=1\nGiroCode=0\n"
        "[pdf]\nSchrift=DejaVu Sans\n");
    TConfig c = Loaded();
    EXPECT_EQ(c.Skin, TAppSkin::skDarkOrange);
    EXPECT_EQ(c.LastDir, "/home/u/Rechnungen");
    EXPECT_EQ(c.Pattern, "{Nummer}");
    EXPECT_EQ(c.OutputMode, TOutputMode::omFixedFolder);
    // Only the first "=" splits key from value, so "/tmp/pdf = out" stays whole; only the outer
    // blanks are trimmed.
    EXPECT_EQ(c.OutputDir, "/tmp/pdf = out");
    EXPECT_TRUE(c.Overwrite);
    EXPECT_TRUE(c.OpenAfter);
    EXPECT_FALSE(c.EmbedOriginal);
    EXPECT_TRUE(c.PartialAsInvoice);
    EXPECT_FALSE(c.GiroCode);
    EXPECT_EQ(c.FontName, "DejaVu Sans");
}

struct TValueCase {
    const char* Key;
    const char* Value;
    bool Expected;
};

// gtest uses this to print the parameter in failure output, instead of a raw byte dump.
void PrintTo(const TValueCase& c, std::ostream* os)
{
    *os << c.Key << "=" << c.Value;
}

class SwitchValue : public ConfigFile, public testing::WithParamInterface<TValueCase> {};

TEST_P(SwitchValue, IsAnIntegerOrTheDefault)
{
    const TValueCase& p = GetParam();
    WriteIni(std::string("[Ausgabe]\n") + p.Key + "=" + p.Value + "\n");
    TConfig c = Loaded();
    // Only two keys appear in the cases, so any key other than Ueberschreiben selects
    // EmbedOriginal.
    bool actual = std::string(p.Key) == "Ueberschreiben" ? c.Overwrite : c.EmbedOriginal;
    EXPECT_EQ(actual, p.Expected) << p.Key << "=" << p.Value;
}

// Nonzero integers such as "2" and "-1" give true, and a 0x or 0X prefix is read as hex. Text that
// is not an integer ("ja", "1 2", "", "0x") falls back to the key's default: false for
// Ueberschreiben, true for OriginalEinbetten.
INSTANTIATE_TEST_SUITE_P(
    Values, SwitchValue,
    testing::Values(TValueCase{"Ueberschreiben", "2", true}, TValueCase{"Ueberschreiben", "0x1", true},
                    TValueCase{"Ueberschreiben", "0X0", false}, TValueCase{"Ueberschreiben", "-1", true},
                    TValueCase{"Ueberschreiben", "ja", false}, TValueCase{"Ueberschreiben", "1 2", false},
                    TValueCase{"Ueberschreiben", "", false}, TValueCase{"OriginalEinbetten", "ja", true},
                    TValueCase{"OriginalEinbetten", "0", false}, TValueCase{"OriginalEinbetten", "0x", true},
                    TValueCase{"OriginalEinbetten", "99999999999", true}),
    [](const auto& info) { return CaseName({info.param.Key}) + "_" + SpelledCaseName(info.param.Value); });

TEST_F(ConfigFile, SkinPatternAndTargetFallBackAsDocumented)
{
    // Each row is a whole INI text plus the skin, pattern and mode expected after loading it.
    struct {
        const char* Ini;
        TAppSkin Skin;
        const char* Pattern;
        TOutputMode Mode;
    } cases[] = {
        {"[Allgemein]\nDarstellung= dunkel-blau \n", TAppSkin::skDarkBlue, DefaultNamePattern,
         TOutputMode::omBesideSource},
        {"[Allgemein]\nDarstellung=Grau\n[Ausgabe]\nZiel=ordner\n", TAppSkin::skLight, DefaultNamePattern,
         TOutputMode::omBesideSource},
        {"[Ausgabe]\nDateiname=\nZiel=Ordner\n", TAppSkin::skDark, DefaultNamePattern, TOutputMode::omFixedFolder},
        {"[Ausgabe]\nDateiname=   \n", TAppSkin::skDark, DefaultNamePattern, TOutputMode::omBesideSource},
    };
    for (const auto& k : cases) {
        WriteIni(k.Ini);
        TConfig c = Loaded();
        EXPECT_EQ(c.Skin, k.Skin) << k.Ini;
        EXPECT_EQ(c.Pattern, k.Pattern) << k.Ini;
        EXPECT_EQ(c.OutputMode, k.Mode) << k.Ini;
    }
}

TEST(SkinNames, RoundTrip)
{
    // Covers all four skins; SkinKey must give a name that SkinFromKey maps back to the same skin.
    for (TAppSkin s : {TAppSkin::skLight, TAppSkin::skDark, TAppSkin::skDarkBlue, TAppSkin::skDarkOrange})
        EXPECT_EQ(SkinFromKey(SkinKey(s)), s);
    EXPECT_EQ(SkinKey(TAppSkin::skDarkBlue), "Dunkel-Blau");
}

TEST_F(ConfigFile, SaveCreatesFolderAndWritesSectionsInOrder)
{
    // The two missing parent folders a and b must be created by Save.
    const std::string nested = (FDir / "a" / "b" / "Vellumo.ini").string();
    TConfig c(nested);
    c.Load();
    c.LastDir = "/data";
    c.Save();
    // The written layout starts with a BOM and uses LF endings, 0/1 for switches and Quelle for
    // the beside-source mode. Sections come in a fixed order, each followed by a blank line. No
    // Fenster section appears while the window has stored nothing.
    EXPECT_EQ(ReadTextFile(nested),
              "\xEF\xBB\xBF"
              "[Allgemein]\nDarstellung=Dunkel\nLetzterOrdner=/data\n\n"
              "[Ausgabe]\nDateiname={Lieferant} - {Art} {Nummer}\nZiel=Quelle\nOrdner=\n"
              "Ueberschreiben=0\nOeffnen=0\nOriginalEinbetten=1\nTeilrechnungAlsRechnung=0\nGiroCode=1\n\n"
              "[PDF]\nSchrift=Arial\n");
}

TEST_F(ConfigFile, SaveKeepsUnknownSectionsKeysAndCommentsInPlace)
{
    // The existing file has a leading comment, unknown sections, an unknown key and a line without
    // "=". All must survive the save at their positions.
    WriteIni(
        "; von Hand\n"
        "[Hersteller]\nName=Beispiel GmbH\nWeb=https://example.org\n\n"
        "[Ausgabe]\nEigenerSchluessel=x\nZiel=Ordner\nOrdner=/alt\n"
        "ohne Gleichheitszeichen\n\n"
        "[Sonstiges]\nA=1\n");
    TConfig c = Loaded();
    c.OutputDir = "/neu";
    c.Overwrite = true;
    c.Save();
    const std::string text = ReadTextFile(FPath);
    // Known keys already present (Ziel, Ordner) are updated in place. Missing keys of an existing
    // section are appended after its last line, before the blank separator. Missing sections
    // follow at the end of the file, Allgemein before PDF, and the BOM is put in front of the
    // first comment.
    EXPECT_EQ(text,
              "\xEF\xBB\xBF; von Hand\n"
              "[Hersteller]\nName=Beispiel GmbH\nWeb=https://example.org\n\n"
              "[Ausgabe]\nEigenerSchluessel=x\nZiel=Ordner\nOrdner=/neu\n"
              "ohne Gleichheitszeichen\n"
              "Dateiname={Lieferant} - {Art} {Nummer}\n"
              "Ueberschreiben=1\nOeffnen=0\nOriginalEinbetten=1\nTeilrechnungAlsRechnung=0\nGiroCode=1\n\n"
              "[Sonstiges]\nA=1\n\n"
              "[Allgemein]\nDarstellung=Dunkel\nLetzterOrdner=\n\n"
              "[PDF]\nSchrift=Arial\n");
    // ReadValue reaches keys of any section, matching names regardless of case, and returns the
    // given fallback when the key is absent.
    EXPECT_EQ(c.ReadValue("hersteller", "WEB"), "https://example.org");
    EXPECT_EQ(c.ReadValue("Hersteller", "Fax", "-"), "-");

    // The second save must produce identical bytes, so appended keys are not appended again.
    c.Save();
    EXPECT_EQ(ReadTextFile(FPath), text) << "a second save without changes must not change the file";
    TConfig again = Loaded();
    EXPECT_EQ(again.OutputDir, "/neu");
    EXPECT_TRUE(again.Overwrite);
}

TEST_F(ConfigFile, ValueWithLineBreakCannotInjectKeys)
{
    TConfig c = Loaded();
    // The line breaks would otherwise open a new [PDF] section with its own Schrift key.
    c.Pattern = "{Nummer}\n[PDF]\nSchrift=Evil";
    c.Save();
    TConfig back = Loaded();
    EXPECT_EQ(back.FontName, "Arial");
    // Each line break is stored as a single space, so the value stays on one line.
    EXPECT_EQ(back.Pattern, "{Nummer} [PDF] Schrift=Evil");
}

TEST_F(ConfigFile, FailedSaveReportsThePathAndLeavesNoTemporaryFile)
{
    // A folder in the way of the file, and a file in the way of the folder: both fail even for root.
    fs::create_directories(fs::path(FPath) / "inside");
    TConfig blocked(FPath);
    blocked.Load();
    std::ofstream((FDir / "plain").string()) << "x";
    // The parent of this path is a regular file, so no folder can be created for it.
    TConfig belowFile((FDir / "plain" / "Vellumo.ini").string());
    for (TConfig* c : {&blocked, &belowFile}) {
        try {
            c->Save();
            ADD_FAILURE() << "Save succeeded for " << c->FileName();
        } catch (const EUserError& e) {
            // Both failures must raise EUserError whose text ends with the settings path.
            EXPECT_EQ(std::string(e.what()), "Die Einstellungen konnten nicht gespeichert werden: " + c->FileName());
        }
    }
    // Exactly the blocking folder and "plain" may remain; a third entry would be a leftover
    // temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(FDir), fs::directory_iterator()), 2)
        << "no temporary file may be left behind";
}

// A device, a FIFO or a huge file in the settings file's place is never read (a FIFO once blocked
// the start for ever); saving would replace it, so it is refused too.
TEST_F(ConfigFile, SettingsPathThatIsNoSettingsFileIsRefused)
{
    const std::string huge = (FDir / "huge.ini").string();
    std::ofstream(huge) << "[Ausgabe]\n";
    // Extends the file to one byte over the limit, so only the size, not the content, can be the
    // reason for refusal.
    fs::resize_file(huge, MaxSettingsFileSize + 1);
    // The expected text is built as the quoted path followed by the reason: "not a regular file"
    // for the device, "larger than 1 MB" for the huge file.
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "ist keine gew\u00f6hnliche Datei (sondern etwa ein Ger\u00e4t oder eine Pipe)."},
        {huge, "ist gr\u00f6\u00dfer als 1 MB."},
    };
    for (const auto& [path, reason] : cases) {
        TConfig config(path);
        const std::string expected = "Die Einstellungsdatei \"" + path + "\" " + reason;
        try {
            config.Load();
            ADD_FAILURE() << "Load accepted " << path;
        } catch (const EUserError& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
        try {
            config.Save();
            ADD_FAILURE() << "Save accepted " << path;
        } catch (const EUserError& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
    // Save refused, so the huge file keeps its size and was not replaced.
    EXPECT_EQ(fs::file_size(huge), MaxSettingsFileSize + 1);
}

// Sets environment variables for one test and puts the old values back afterwards.
class TEnvironment {
public:
    ~TEnvironment()
    {
        // A saved std::nullopt means the variable did not exist before, so it is removed rather
        // than set to an empty string.
        for (const auto& [name, value] : FSaved)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
    void Set(const std::string& name, const char* value)
    {
        // Only the first Set of a name saves the old value, so later Sets in the same test still
        // restore the value from before the test.
        if (!FSaved.count(name)) {
            const char* old = std::getenv(name.c_str());
            FSaved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // Passing nullptr removes the variable; this is how the test clears VELLUMO_CONFIG.
        value ? ::setenv(name.c_str(), value, 1) : ::unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> FSaved;
};

TEST(ConfigPath, EnvironmentChoosesTheFile)
{
    TEnvironment env;
    env.Set("VELLUMO_CONFIG", "/x/eigene.ini");
    // A path in VELLUMO_CONFIG is taken as it stands and wins over every other variable.
    EXPECT_EQ(ConfigFilePath(), "/x/eigene.ini");
    env.Set("VELLUMO_CONFIG", nullptr);
#ifndef __APPLE__
    env.Set("XDG_CONFIG_HOME", "/cfg");
    // Without VELLUMO_CONFIG, an absolute XDG_CONFIG_HOME gets the app's folder and file name
    // appended.
    EXPECT_EQ(ConfigFilePath(), "/cfg/Vellumo/Vellumo.ini");
    // A relative XDG_CONFIG_HOME is ignored, so the lookup falls back to HOME/.config.
    env.Set("XDG_CONFIG_HOME", "relative");
    env.Set("HOME", "/home/test");
    EXPECT_EQ(ConfigFilePath(), "/home/test/.config/Vellumo/Vellumo.ini");
#else
    env.Set("HOME", "/Users/test");
    // On Apple platforms the file lives under HOME/Library/Application Support instead.
    EXPECT_EQ(ConfigFilePath(), "/Users/test/Library/Application Support/Vellumo/Vellumo.ini");
#endif
}

}  // namespace

// The window's place and column widths: read tolerantly like every other key, written back only
// once the window has stored them, and an odd entry never shifts widths onto other columns.
TEST_F(ConfigFile, WindowPlacementIsReadTolerantlyAndRoundTrips)
{
    struct Case {
        const char* Lines;
        int X, Y, Width, Height;
        bool Maximized;
        std::vector<int> Columns;
    };
    // In the first row every value is valid: a negative Y is allowed and blanks after commas are
    // accepted. In the other rows, one bad size value (x, 0, -5, too large) makes both width and
    // height 0 even when the other is valid. "ja" reads as not maximised. A list with an empty or
    // zero entry gives no widths at all, so 112,,130 never becomes 112,130.
    const Case cases[] = {
        {"Links=40\nOben=-20\nBreite=1200\nHoehe=800\nMaximiert=1\nSpaltenbreiten=112, 200,130\n",
         40,
         -20,
         1200,
         800,
         true,
         {112, 200, 130}},
        {"Links=x\nBreite=1200\nHoehe=0\nSpaltenbreiten=112,,130\n", 0, 0, 0, 0, false, {}},
        {"Breite=-5\nHoehe=700\nMaximiert=ja\nSpaltenbreiten=112,0\n", 0, 0, 0, 0, false, {}},
        {"Breite=99999999\nHoehe=700\nSpaltenbreiten=80,\n", 0, 0, 0, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lines);
        // SCOPED_TRACE above tags each failure with its INI lines, since one loop runs all rows.
        WriteIni(std::string("[Fenster]\n") + c.Lines);
        const TConfig config = Loaded();
        EXPECT_EQ(config.Window.X, c.X);
        EXPECT_EQ(config.Window.Y, c.Y);
        EXPECT_EQ(config.Window.Width, c.Width);
        EXPECT_EQ(config.Window.Height, c.Height);
        EXPECT_EQ(config.Window.Maximized, c.Maximized);
        EXPECT_EQ(config.Window.ColumnWidths, c.Columns);
    }

    WriteIni("");
    TConfig stored = Loaded();
    stored.Save();
    // After a save with nothing stored for the window, the file must not contain a Breite key
    // under Fenster.
    EXPECT_EQ(TIniFile(ReadTextFile(FPath)).ReadString("Fenster", "Breite", "absent"), "absent");
    // The values follow the aggregate order X, Y, Width, Height, Maximized, ColumnWidths; the
    // negative X checks that a signed value round-trips.
    stored.Window = {-8, 30, 1100, 720, false, {100, 210, 90}};
    stored.Save();
    const TConfig reread = Loaded();
    EXPECT_EQ(reread.Window.X, -8);
    EXPECT_EQ(reread.Window.Y, 30);
    EXPECT_EQ(reread.Window.Width, 1100);
    EXPECT_EQ(reread.Window.Height, 720);
    EXPECT_EQ(reread.Window.ColumnWidths, (std::vector<int>{100, 210, 90}));
}
