// The user's settings (colour scheme, output naming and folder, conversion switches, PDF font,
// last folder) and their per-user INI file, shared by the desktop program and the command line.
#pragma once

#include <string>
#include <vector>

enum class TOutputMode { omBesideSource, omFixedFolder };

// The colour schemes of the windows; their stored names are part of the settings file.
enum class TAppSkin { skLight, skDark, skDarkBlue, skDarkOrange };

// Where the main window stood and how wide its result columns were when it was last closed.
struct TWindowPlacement {
    int X = 0;
    int Y = 0;
    int Width = 0;  // 0: nothing remembered
    int Height = 0;
    bool Maximized = false;
    std::vector<int> ColumnWidths;  // empty: the built-in widths
};

inline constexpr const char* DefaultNamePattern = "{Lieferant} - {Art} {Nummer}";

class TConfig {
public:
    // Uses the per-user settings file (see ConfigFilePath); does not touch the file.
    TConfig();
    // Uses the given file instead; for tests and for the command line's --config.
    explicit TConfig(std::string fileName);

    TAppSkin Skin = TAppSkin::skLight;
    std::string Pattern;
    TOutputMode OutputMode = TOutputMode::omBesideSource;
    std::string OutputDir;
    bool Overwrite = false;
    bool OpenAfter = false;
    bool EmbedOriginal = false;
    bool PartialAsInvoice = false;
    bool GiroCode = false;  // print the payment QR code on invoices paid by SEPA transfer
    std::string FontName;
    std::string LastDir;
    TWindowPlacement Window;

    const std::string& FileName() const { return FFileName; }

    // Reads the file if it exists; every missing or unreadable value takes its default. Throws
    // EUserError when the path holds a device or FIFO, or a file far too large to be a settings file.
    void Load();

    // Writes every field into the file, keeping sections and keys it does not know, creating the
    // folder when needed. The file is replaced atomically. Throws EUserError when it cannot be written.
    void Save() const;

    // One value of any section of the same file, read afresh (the about dialog reads "Hersteller");
    // Fallback when the file, the section or the key is absent.
    std::string ReadValue(const std::string& section, const std::string& key, const std::string& fallback = {}) const;

private:
    std::string FFileName;
};

// The one settings object of the program, created and loaded on first use.
TConfig& Config();

// The settings file: $VELLUMO_CONFIG when set; else on Linux $XDG_CONFIG_HOME/Vellumo/Vellumo.ini
// (default ~/.config/Vellumo/Vellumo.ini), on macOS ~/Library/Application Support/Vellumo/Vellumo.ini.
std::string ConfigFilePath();

std::string SkinKey(TAppSkin skin);
// The skin of a stored name, ignoring surrounding blanks and ASCII letter case; skLight when unknown.
TAppSkin SkinFromKey(const std::string& text);
