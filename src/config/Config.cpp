/*
 * Maps the fields of TConfig onto an INI file, with the section and key names below forming the
 * stored format. Load reads the whole file once into a TIniFile and converts each value through
 * the parsing helpers, each falling back to its own default. Save reads the file again, overwrites
 * only the keys it owns so that foreign sections and keys survive, and replaces the file
 * atomically. ReadValue reads one key afresh on every call, and Config() holds the single, lazily
 * loaded instance.
 */
#include "config/Config.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/AsciiText.h"
#include "base/FileIo.h"
#include "base/Maker.h"
#include "base/PlatformFolders.h"
#include "base/UserError.h"
#include "config/IniFile.h"

namespace {

constexpr const char* SecGeneral = "Allgemein";
constexpr const char* SecOutput = "Ausgabe";
constexpr const char* SecPdf = "PDF";
constexpr const char* SecWindow = "Fenster";

struct TSkinName {
    TAppSkin Skin;
    const char* Key;
};
// Both SkinKey and SkinFromKey search this table, so a stored name changes in one place only.
constexpr TSkinName SkinNames[] = {
    {TAppSkin::skLight, "Hell"},
    {TAppSkin::skDark, "Dunkel"},
    {TAppSkin::skDarkBlue, "Dunkel-Blau"},
    {TAppSkin::skDarkOrange, "Dunkel-Orange"},
};

// A whole-string integer, decimal or "0x" hexadecimal, with an optional sign.
bool ParseInteger(const std::string& text, long long& value)
{
    // The sign comes before any "0x" prefix, so "-0x10" gives -16; leading blanks are not skipped,
    // because std::from_chars does not skip them.
    std::string_view s(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // The size test keeps a bare "0x" in base 10, where parsing stops at the 'x' and the text is
    // rejected.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // Rejects a second sign such as "--5" or "-+5", and a sign after the prefix such as "0x-5".
    if (s.empty() || s[0] == '-' || s[0] == '+')
        return false;
    unsigned long long magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    // The whole text must be consumed, and the magnitude is capped at 0xFFFFFFFF, so the accepted
    // range is -4294967295 to 4294967295.
    if (ec != std::errc() || end != s.data() + s.size() || magnitude > 0xFFFFFFFFull)
        return false;
    value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return true;
}

bool ReadSwitch(const TIniFile& ini, const char* key, bool fallback)
{
    long long v = 0;
    // Any nonzero number switches on; an absent key or a text such as "ja" keeps the fallback.
    return ParseInteger(ini.ReadString(SecOutput, key, ""), v) ? v != 0 : fallback;
}

int ReadWindowNumber(const TIniFile& ini, const char* key)
{
    long long v = 0;
    // Unparsable values and values outside -99999 to 99999 become 0.
    return ParseInteger(ini.ReadString(SecWindow, key, ""), v) && v > -100000 && v < 100000 ? int(v) : 0;
}

// A list such as "112,200,130"; one entry that is no positive width discards the whole list,
// so the columns never take widths meant for others.
std::vector<int> ReadColumnWidths(const std::string& text)
{
    std::vector<int> widths;
    size_t start = 0;
    // A blank text gives an empty list. A trailing comma ("112,") leaves start equal to the size,
    // so the empty last piece fails to parse and the whole list is discarded.
    while (start <= text.size() && !TrimText(text).empty()) {
        // When there is no further comma, npos is clamped to the text's size, so the last piece
        // runs to the end.
        const size_t comma = std::min(text.find(',', start), text.size());
        long long v = 0;
        if (!ParseInteger(TrimText(text.substr(start, comma - start)), v) || v <= 0 || v > 10000)
            return {};
        widths.push_back(int(v));
        start = comma + 1;
    }
    return widths;
}

TWindowPlacement ReadWindowPlacement(const TIniFile& ini)
{
    TWindowPlacement w;
    w.X = ReadWindowNumber(ini, "Links");
    w.Y = ReadWindowNumber(ini, "Oben");
    // Negative sizes become 0, and if either side is 0 both are zeroed, which the struct reads as
    // "nothing remembered".
    w.Width = std::max(0, ReadWindowNumber(ini, "Breite"));
    w.Height = std::max(0, ReadWindowNumber(ini, "Hoehe"));
    if (w.Width == 0 || w.Height == 0)
        w.Width = w.Height = 0;
    w.Maximized = ReadWindowNumber(ini, "Maximiert") != 0;
    w.ColumnWidths = ReadColumnWidths(ini.ReadString(SecWindow, "Spaltenbreiten", ""));
    return w;
}

void WriteWindowPlacement(TIniFile& ini, const TWindowPlacement& w)
{
    ini.WriteString(SecWindow, "Links", std::to_string(w.X));
    ini.WriteString(SecWindow, "Oben", std::to_string(w.Y));
    ini.WriteString(SecWindow, "Breite", std::to_string(w.Width));
    ini.WriteString(SecWindow, "Hoehe", std::to_string(w.Height));
    ini.WriteString(SecWindow, "Maximiert", w.Maximized ? "1" : "0");
    std::string widths;
    for (const int width : w.ColumnWidths)
        widths += (widths.empty() ? "" : ",") + std::to_string(width);
    ini.WriteString(SecWindow, "Spaltenbreiten", widths);
}

}  // namespace

std::string SkinKey(TAppSkin skin)
{
    for (const TSkinName& n : SkinNames)
        if (n.Skin == skin)
            return n.Key;
    // Fallback for a value not found in the table.
    return "Hell";
}

TAppSkin SkinFromKey(const std::string& text)
{
    const std::string key = TrimText(text);
    for (const TSkinName& n : SkinNames)
        if (SameIgnoringAsciiCase(key, n.Key))
            return n.Skin;
    return TAppSkin::skLight;
}

std::string ConfigFilePath()
{
    namespace fs = std::filesystem;
    // A set but empty VELLUMO_CONFIG counts as unset.
    if (const char* own = std::getenv("VELLUMO_CONFIG"); own && *own)
        return own;
    return (UserConfigFolder() / ProgramName / (std::string(ProgramName) + ".ini")).string();
}

TConfig::TConfig() : FFileName(ConfigFilePath()) {}

TConfig::TConfig(std::string fileName) : FFileName(std::move(fileName)) {}

void TConfig::Load()
{
    // An absent file yields empty text, so every key takes its default here; ReadTextFile throws
    // for a device, FIFO or oversized file.
    const TIniFile ini(ReadTextFile(FFileName));
    // A missing key gives skDark, while a present but unknown name gives skLight through
    // SkinFromKey.
    Skin = SkinFromKey(ini.ReadString(SecGeneral, "Darstellung", SkinKey(TAppSkin::skDark)));
    Pattern = ini.ReadString(SecOutput, "Dateiname", DefaultNamePattern);
    if (TrimText(Pattern).empty())
        Pattern = DefaultNamePattern;
    // The comparison is exact and case-sensitive: only "Ordner" selects the fixed folder, and any
    // other text places output beside the source.
    OutputMode = ini.ReadString(SecOutput, "Ziel", "Quelle") == "Ordner" ? TOutputMode::omFixedFolder
                                                                         : TOutputMode::omBesideSource;
    OutputDir = ini.ReadString(SecOutput, "Ordner", "");
    Overwrite = ReadSwitch(ini, "Ueberschreiben", false);
    OpenAfter = ReadSwitch(ini, "Oeffnen", false);
    // These defaults (true for EmbedOriginal and GiroCode) apply when the key is missing and
    // differ from the member initializers in the header.
    EmbedOriginal = ReadSwitch(ini, "OriginalEinbetten", true);
    PartialAsInvoice = ReadSwitch(ini, "TeilrechnungAlsRechnung", false);
    GiroCode = ReadSwitch(ini, "GiroCode", true);
    FontName = ini.ReadString(SecPdf, "Schrift", "Arial");
    LastDir = ini.ReadString(SecGeneral, "LetzterOrdner", "");
    Window = ReadWindowPlacement(ini);
}

void TConfig::Save() const
{
    namespace fs = std::filesystem;
    try {
        const fs::path folder = fs::path(FFileName).parent_path();
        if (!folder.empty())
            fs::create_directories(folder);
        // Starting from the current file content is what keeps comments and unknown keys through a
        // save.
        TIniFile ini(ReadTextFile(FFileName));
        ini.WriteString(SecGeneral, "Darstellung", SkinKey(Skin));
        ini.WriteString(SecGeneral, "LetzterOrdner", LastDir);
        ini.WriteString(SecOutput, "Dateiname", Pattern);
        ini.WriteString(SecOutput, "Ziel", OutputMode == TOutputMode::omFixedFolder ? "Ordner" : "Quelle");
        ini.WriteString(SecOutput, "Ordner", OutputDir);
        ini.WriteString(SecOutput, "Ueberschreiben", Overwrite ? "1" : "0");
        ini.WriteString(SecOutput, "Oeffnen", OpenAfter ? "1" : "0");
        ini.WriteString(SecOutput, "OriginalEinbetten", EmbedOriginal ? "1" : "0");
        ini.WriteString(SecOutput, "TeilrechnungAlsRechnung", PartialAsInvoice ? "1" : "0");
        ini.WriteString(SecOutput, "GiroCode", GiroCode ? "1" : "0");
        ini.WriteString(SecPdf, "Schrift", FontName);
        // A file that never saw the window keeps the sections it had.
        if (Window.Width > 0)
            WriteWindowPlacement(ini, Window);
        // A settings file kept elsewhere behind a symbolic link is written where it really is.
        fs::path target(FFileName);
        // The link is resolved to its final target so the atomic replacement writes the real file
        // and leaves the link itself in place.
        if (fs::is_symlink(target))
            target = fs::canonical(target);
        const std::string text = ini.Text();
        WriteFileAtomically(target.string(), text.data(), text.size(), true);
    } catch (const std::system_error&) {  // also the folder's filesystem_error
        throw EUserError("Die Einstellungen konnten nicht gespeichert werden: " + FFileName);
    }
}

std::string TConfig::ReadValue(const std::string& section, const std::string& key, const std::string& fallback) const
{
    // Reads the file on every call, so unsaved changes to the fields are not seen; it throws as
    // ReadTextFile does.
    return TIniFile(ReadTextFile(FFileName)).ReadString(section, key, fallback);
}

TConfig& Config()
{
    // A function-local static is initialised once, even with concurrent callers; if Load throws,
    // initialisation is attempted again on the next call.
    static TConfig config = [] {
        TConfig c;
        c.Load();
        return c;
    }();
    return config;
}
