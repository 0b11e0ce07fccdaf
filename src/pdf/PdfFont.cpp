#include "pdf/PdfFont.h"

#include "base/UserError.h"
#include "pdf/FileRead.h"
#include "pdf/FontLookup.h"
#include "pdf/PdfText.h"
#include "pdf/TrueType.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool HasTtfExtension(const std::string& face)
{
    std::string ext = fs::path(face).extension().string();
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return ext == ".ttf";
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

TPdfFont::TPdfFont(const std::string& AFace, bool ABold, const std::string& AResName) : FResName(AResName)
{
    FBaseFont = AFace;
    std::erase(FBaseFont, ' ');
    if (ABold)
        FBaseFont += "-Bold";
    LoadFontData(AFace, ABold);
    if (!IsPlainTrueType(FData))
        throw EUserError("Schrift " + AFace + " ist keine einfache TrueType-Datei (z.B. TTC/OTF). " +
                         "Bitte in der INI eine andere Schrift wählen (z.B. Arial).");
    const TTrueTypeMetrics m = ParseTrueType(FData);
    FWidths = m.Widths;
    FAscent = m.Ascent;
    FDescent = m.Descent;
    FCapHeight = m.CapHeight;
    FBBox = m.BBox;
    FItalicAngle = m.ItalicAngle;
}

void TPdfFont::LoadFontData(const std::string& AFace, bool ABold)
{
    if (HasTtfExtension(AFace) && FileExists(AFace)) {
        FData = ReadWholeFile(AFace);
        FBaseFont.clear();
        for (char c : fs::path(AFace).stem().string())
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
                FBaseFont += c;
        if (FBaseFont.empty())
            FBaseFont = "Font";
        return;
    }
    std::string path = FindFontFile(AFace, ABold);
    if (path.empty())
        path = FindFontFile("Arial", ABold);
    // Liberation Sans has Arial's metrics and is what Linux systems usually carry instead.
    if (path.empty())
        path = FindFontFile("Liberation Sans", ABold);
    if (path.empty())
        throw EUserError("Schriftdatei nicht gefunden: " + AFace + (ABold ? " (fett)" : "") +
                         ". Bitte in den Einstellungen eine TrueType-Datei (.ttf) angeben.");
    FData = ReadWholeFile(path);
}

double TPdfFont::TextWidth(const std::string& S, double ASize) const
{
    long long sum = 0;
    for (char c : WinAnsi(S))
        sum += FWidths[static_cast<unsigned char>(c)];
    return sum * ASize / 1000.0 * 25.4 / 72.0;
}
