#include "config/Config.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/AsciiText.h"
#include "base/FileIo.h"
#include "base/UserError.h"
#include "config/IniFile.h"

namespace {

constexpr const char* SecGeneral = "Allgemein";
constexpr const char* SecOutput = "Ausgabe";
constexpr const char* SecPdf = "PDF";

struct TSkinName {
    TAppSkin Skin;
    const char* Key;
};
constexpr TSkinName SkinNames[] = {
    {TAppSkin::skLight, "Hell"},
    {TAppSkin::skDark, "Dunkel"},
    {TAppSkin::skDarkBlue, "Dunkel-Blau"},
    {TAppSkin::skDarkOrange, "Dunkel-Orange"},
};

// A whole-string integer, decimal or "0x" hexadecimal, with an optional sign.
bool ParseInteger(const std::string& text, long long& value)
{
    std::string_view s(text);
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    unsigned long long magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (ec != std::errc() || end != s.data() + s.size() || magnitude > 0xFFFFFFFFull) return false;
    value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return true;
}

bool ReadSwitch(const TIniFile& ini, const char* key, bool fallback)
{
    long long v = 0;
    return ParseInteger(ini.ReadString(SecOutput, key, ""), v) ? v != 0 : fallback;
}

std::string HomeDir()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

std::string SkinKey(TAppSkin skin)
{
    for (const TSkinName& n : SkinNames)
        if (n.Skin == skin) return n.Key;
    return "Hell";
}

TAppSkin SkinFromKey(const std::string& text)
{
    const std::string key = TrimText(text);
    for (const TSkinName& n : SkinNames)
        if (SameIgnoringAsciiCase(key, n.Key)) return n.Skin;
    return TAppSkin::skLight;
}

std::string ConfigFilePath()
{
    namespace fs = std::filesystem;
    if (const char* own = std::getenv("VELLUMO_CONFIG"); own && *own) return own;
#ifdef __APPLE__
    return (fs::path(HomeDir()) / "Library" / "Application Support" / "Vellumo" / "Vellumo.ini").string();
#else
    fs::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        base = xdg;
    else
        base = fs::path(HomeDir()) / ".config";
    return (base / "Vellumo" / "Vellumo.ini").string();
#endif
}

TConfig::TConfig() : FFileName(ConfigFilePath()) {}

TConfig::TConfig(std::string fileName) : FFileName(std::move(fileName)) {}

void TConfig::Load()
{
    const TIniFile ini(ReadTextFile(FFileName));
    Skin = SkinFromKey(ini.ReadString(SecGeneral, "Darstellung", SkinKey(TAppSkin::skDark)));
    Pattern = ini.ReadString(SecOutput, "Dateiname", DefaultNamePattern);
    if (TrimText(Pattern).empty()) Pattern = DefaultNamePattern;
    OutputMode = ini.ReadString(SecOutput, "Ziel", "Quelle") == "Ordner" ? TOutputMode::omFixedFolder
                                                                         : TOutputMode::omBesideSource;
    OutputDir = ini.ReadString(SecOutput, "Ordner", "");
    Overwrite = ReadSwitch(ini, "Ueberschreiben", false);
    OpenAfter = ReadSwitch(ini, "Oeffnen", false);
    EmbedOriginal = ReadSwitch(ini, "OriginalEinbetten", true);
    PartialAsInvoice = ReadSwitch(ini, "TeilrechnungAlsRechnung", false);
    GiroCode = ReadSwitch(ini, "GiroCode", true);
    FontName = ini.ReadString(SecPdf, "Schrift", "Arial");
    LastDir = ini.ReadString(SecGeneral, "LetzterOrdner", "");
}

void TConfig::Save() const
{
    namespace fs = std::filesystem;
    try {
        const fs::path folder = fs::path(FFileName).parent_path();
        if (!folder.empty()) fs::create_directories(folder);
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
        // A settings file kept elsewhere behind a symbolic link is written where it really is.
        fs::path target(FFileName);
        if (fs::is_symlink(target))
            target = fs::canonical(target);
        const std::string text = ini.Text();
        WriteFileAtomically(target.string(), text.data(), text.size(), true);
    } catch (const std::system_error&) {  // also the folder's filesystem_error
        throw EUserError("Die Einstellungen konnten nicht gespeichert werden: " + FFileName);
    }
}

std::string TConfig::ReadValue(const std::string& section, const std::string& key,
                               const std::string& fallback) const
{
    return TIniFile(ReadTextFile(FFileName)).ReadString(section, key, fallback);
}

TConfig& Config()
{
    static TConfig config = [] {
        TConfig c;
        c.Load();
        return c;
    }();
    return config;
}
