#include "pdf/PdfFont.h"

#include "base/AsciiText.h"
#include "base/UserError.h"
#include "base/Utf8.h"
#include "pdf/FontLookup.h"
#include "pdf/PdfFaceSet.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Drawn where no installed font has a character: the replacement character, else a question mark.
constexpr char32_t kPlaceholder = 0xFFFD;

struct TFontFile {
    std::string Path;
    bool Substitute = false;
};

bool HasTtfExtension(const std::string& face)
{
    return SameIgnoringAsciiCase(fs::path(face).extension().string(), ".ttf");
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

TFontFile FindFontFileOrSubstitute(const std::string& face, bool bold)
{
    if (std::string path = FindFontFile(face, bold); !path.empty())
        return {path, false};
    // Liberation Sans has Arial's metrics and is what Linux systems usually carry instead: for
    // Arial itself it is the same font under another name, for any other family a substitute.
    for (const char* substitute : {"Arial", "Liberation Sans"})
        if (std::string path = FindFontFile(substitute, bold); !path.empty())
            return {path, face != "Arial"};
    return {};
}

// Searching the font folders and asking fontconfig costs more than the rest of a small invoice,
// so a batch searches each face once; an answer is used again only while its file still exists.
TFontFile ResolveFontFile(const std::string& face, bool bold)
{
    static std::mutex mutex;
    static std::map<std::pair<std::string, bool>, TFontFile> found;
    const std::pair<std::string, bool> key(face, bold);
    {
        std::lock_guard lock(mutex);
        if (auto hit = found.find(key); hit != found.end() && FileExists(hit->second.Path))
            return hit->second;
    }
    TFontFile file = FindFontFileOrSubstitute(face, bold);
    std::lock_guard lock(mutex);
    if (file.Path.empty())
        found.erase(key);
    else
        found[key] = file;
    return file;
}

// The name the PDF uses for a face whose file names no PostScript name.
std::string NameFromFace(const std::string& face, bool bold)
{
    std::string source = HasTtfExtension(face) ? fs::path(face).stem().string() : face;
    std::string name;
    for (char c : source)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
            name += c;
    if (name.empty())
        name = "Font";
    return bold && !HasTtfExtension(face) ? name + "-Bold" : name;
}

bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

TPdfFont::TPdfFont(TPdfFaceSet& faces, const std::string& face, bool bold) : FFaceSet(faces)
{
    TFontFile file;
    if (HasTtfExtension(face) && FileExists(face))
        file.Path = face;
    else
        file = ResolveFontFile(face, bold);
    if (file.Path.empty())
        throw EUserError("Schriftdatei nicht gefunden: " + face + (bold ? " (fett)" : "") +
                         ". Bitte in den Einstellungen eine TrueType-Datei (.ttf) angeben.");
    FSubstituted = file.Substitute;
    FFaces.push_back(FFaceSet.Load(file.Path, NameFromFace(face, bold), face));
    for (const TFontFile& fallback : {ResolveFontFile("DejaVu Sans", bold), ResolveFontFile("DejaVu Sans", false),
                                      ResolveFontFile("Droid Sans Fallback", false)})
        if (!fallback.Path.empty() && fallback.Path != file.Path && !fallback.Substitute)
            FFallbackPaths.push_back(fallback.Path);
}

TPdfFace* TPdfFont::FaceAt(std::size_t index) const
{
    while (FFaces.size() <= index) {
        const std::string& path = FFallbackPaths[FFaces.size() - 1];
        TPdfFace* face = nullptr;
        try {
            face = FFaceSet.Load(path, NameFromFace(fs::path(path).stem().string(), false), path);
        } catch (const EUserError&) {
            // A damaged fallback font only means fewer characters can be shown.
        }
        FFaces.push_back(face);
    }
    return FFaces[index];
}

TPdfFont::TChoice TPdfFont::Find(char32_t code) const
{
    // Control characters take the place of a blank, in width and on the page.
    if (IsControl(code))
        code = U' ';
    const std::size_t count = FFallbackPaths.size() + 1;
    for (char32_t wanted : {code, kPlaceholder, char32_t(U'?')}) {
        for (std::size_t i = 0; i < count; ++i) {
            const TPdfFace* face = FaceAt(i);
            if (!face)
                continue;
            if (const std::uint16_t glyph = face->Face().GlyphOf(wanted); glyph != 0)
                return {static_cast<std::uint8_t>(i), wanted != code, glyph, face->Face().AdvanceWidth(glyph), wanted};
        }
    }
    return {0, true, 0, Primary().Face().AdvanceWidth(0), kPlaceholder};
}

const TPdfFont::TChoice& TPdfFont::Choose(char32_t code) const
{
    if (code < FLow.size()) {
        if (!FLowKnown[code]) {
            FLow[code] = Find(code);
            FLowKnown[code] = true;
        }
        return FLow[code];
    }
    auto hit = FOther.find(code);
    if (hit == FOther.end())
        hit = FOther.emplace(code, Find(code)).first;
    return hit->second;
}

double TPdfFont::ToMillimetres(long long thousandths, double size)
{
    return thousandths * size / 1000.0 * 25.4 / 72.0;
}

std::vector<std::int32_t> TPdfFont::CharWidths(const std::u32string& text) const
{
    std::vector<std::int32_t> widths;
    widths.reserve(text.size());
    for (char32_t c : text)
        widths.push_back(Choose(c).Width);
    return widths;
}

double TPdfFont::TextWidth(const std::string& s, double size) const
{
    long long sum = 0;
    for (char32_t c : Utf8ToCodePoints(s))
        sum += Choose(c).Width;
    return ToMillimetres(sum, size);
}

std::vector<TPdfFont::TRun> TPdfFont::Encode(const std::string& s, std::vector<char32_t>& missing)
{
    static const char hex[] = "0123456789ABCDEF";
    std::vector<TRun> runs;
    int current = -1;
    for (char32_t c : Utf8ToCodePoints(s)) {
        const TChoice choice = Choose(c);
        if (choice.Missing)
            missing.push_back(c);
        TPdfFace* face = FaceAt(choice.Face);
        if (choice.Face != current) {
            runs.push_back({face->ResName(), {}});
            current = choice.Face;
        }
        const unsigned cid = face->CidOf(choice.Code, choice.Glyph);
        std::string& out = runs.back().Hex;
        for (int shift = 12; shift >= 0; shift -= 4)
            out += hex[(cid >> shift) & 0xF];
    }
    return runs;
}
