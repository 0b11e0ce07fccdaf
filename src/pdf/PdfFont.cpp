#include "pdf/PdfFont.h"

#include "base/UserError.h"
#include "pdf/FileRead.h"
#include "pdf/FontFileCache.h"
#include "pdf/FontLookup.h"
#include "pdf/PdfText.h"
#include "pdf/TrueType.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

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

std::string FindFontFileOrSubstitute(const std::string& face, bool bold)
{
    std::string path = FindFontFile(face, bold);
    if (path.empty() && face != "Arial")
        path = FindFontFile("Arial", bold);
    // Liberation Sans has Arial's metrics and is what Linux systems usually carry instead.
    if (path.empty())
        path = FindFontFile("Liberation Sans", bold);
    return path;
}

// Searching the font folders and asking fontconfig costs more than the rest of a small invoice,
// so a batch searches each face once; an answer is used again only while its file still exists.
std::string ResolveFontFile(const std::string& face, bool bold)
{
    static std::mutex mutex;
    static std::map<std::pair<std::string, bool>, std::string> found;
    const std::pair<std::string, bool> key(face, bold);
    {
        std::lock_guard lock(mutex);
        if (auto hit = found.find(key); hit != found.end() && FileExists(hit->second))
            return hit->second;
    }
    std::string path = FindFontFileOrSubstitute(face, bold);
    std::lock_guard lock(mutex);
    if (path.empty())
        found.erase(key);
    else
        found[key] = path;
    return path;
}

}  // namespace

TPdfFont::TPdfFont(const std::string& AFace, bool ABold, const std::string& AResName) : FResName(AResName)
{
    FBaseFont = AFace;
    std::erase(FBaseFont, ' ');
    if (ABold)
        FBaseFont += "-Bold";
    LoadFontData(AFace, ABold);
    if (!IsPlainTrueType(*FData))
        throw EUserError("Schrift " + AFace + " ist keine einfache TrueType-Datei (z.B. TTC/OTF). " +
                         "Bitte in der INI eine andere Schrift wählen (z.B. Arial).");
    const TTrueTypeMetrics m = ParseTrueType(*FData);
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
        FData = std::make_shared<const TBytes>(ReadWholeFile(AFace));
        FBaseFont.clear();
        for (char c : fs::path(AFace).stem().string())
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
                FBaseFont += c;
        if (FBaseFont.empty())
            FBaseFont = "Font";
        return;
    }
    const std::string path = ResolveFontFile(AFace, ABold);
    if (path.empty())
        throw EUserError("Schriftdatei nicht gefunden: " + AFace + (ABold ? " (fett)" : "") +
                         ". Bitte in den Einstellungen eine TrueType-Datei (.ttf) angeben.");
    FData = ReadFontFile(path);
}

double TPdfFont::TextWidth(const std::string& S, double ASize) const
{
    long long sum = 0;
    for (char c : WinAnsi(S))
        sum += FWidths[static_cast<unsigned char>(c)];
    return sum * ASize / 1000.0 * 25.4 / 72.0;
}
