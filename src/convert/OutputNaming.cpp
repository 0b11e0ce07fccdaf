#include "convert/OutputNaming.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "base/Utf8.h"
#include "base/CaseFolding.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t MaxPartChars = 60;
constexpr size_t MaxNameChars = 180;
// Linux and macOS allow 255 bytes per name; this leaves room for " (9999999).pdf". Temporary
// files while writing have short names of their own, so they need no room here.
constexpr size_t MaxNameBytes = 240;

bool IsBlankLike(char32_t c)
{
    return c <= 0x20;
}

bool IsReplaced(char32_t c)
{
    switch (c) {
    case U'"':
    case U'*':
    case U'/':
    case U':':
    case U'<':
    case U'>':
    case U'?':
    case U'\\':
    case U'|':
        return true;
    default:
        return false;
    }
}

std::u32string Trim(const std::u32string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && s[b] <= 0x20)
        ++b;
    while (e > b && s[e - 1] <= 0x20)
        --e;
    return s.substr(b, e - b);
}

std::u32string Sanitize(const std::u32string& s)
{
    std::u32string out;
    bool lastBlank = false;
    for (char32_t c : s) {
        if (IsReplaced(c)) {
            out += U'-';
            lastBlank = false;
        } else if (IsBlankLike(c)) {
            if (!lastBlank)
                out += U' ';
            lastBlank = true;
        } else {
            out += c;
            lastBlank = false;
        }
    }
    return Trim(out);
}

// Replaces every "{key}" in name, ignoring letter case, by the sanitised value; the inserted
// text is not searched again for the same key.
void ReplacePlaceholder(std::u32string& name, const std::u32string& key, const std::string& value)
{
    const std::u32string needle = U"{" + key + U"}";
    const std::u32string replacement = Sanitize(Utf8ToCodePoints(value));
    size_t pos = 0;
    while (pos + needle.size() <= name.size()) {
        bool match = true;
        for (size_t k = 0; k < needle.size() && match; ++k)
            match = FoldCase(name[pos + k]) == FoldCase(needle[k]);
        if (match) {
            name.replace(pos, needle.size(), replacement);
            pos += replacement.size();
        } else {
            ++pos;
        }
    }
}

std::string TwoDigits(int v)
{
    return {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
}

std::string FourDigits(int v)
{
    return TwoDigits(v / 100) + TwoDigits(v % 100);
}

// "0.00" with a decimal comma, no grouping, independent of the process locale.
std::string AmountText(double amount)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, amount, std::chars_format::fixed, 2);
    std::string text = ec == std::errc() ? std::string(buf, end) : "0.00";
    if (text == "-0.00")
        text = "0.00";
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

// The file name without folders and without its last extension.
std::string BareFileName(const std::string& path)
{
    std::string name = fs::path(path).filename().string();
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Cuts to the character and byte limits of a name, never inside a character.
std::u32string LimitLength(std::u32string name)
{
    if (name.size() > MaxNameChars)
        name = Trim(name.substr(0, MaxNameChars));
    while (CodePointsToUtf8(name).size() > MaxNameBytes)
        name.pop_back();
    return Trim(name);
}

bool IsEdgeJunk(char32_t c)
{
    return c == U' ' || c == U'-' || c == U'.' || c == U'_';
}

// Without leading and trailing blanks, hyphens, dots and underscores (so never "." or "..").
std::u32string StripEdges(const std::u32string& name)
{
    size_t e = name.size();
    while (e > 0 && IsEdgeJunk(name[e - 1]))
        --e;
    size_t b = 0;
    while (b < e && IsEdgeJunk(name[b]))
        ++b;
    return name.substr(b, e - b);
}

}  // namespace

std::string SanitizeFileName(const std::string& s)
{
    return CodePointsToUtf8(Sanitize(Utf8ToCodePoints(s)));
}

std::string ClipName(const std::string& s)
{
    std::u32string t = Trim(Utf8ToCodePoints(s));
    if (t.size() > MaxPartChars)
        t = Trim(t.substr(0, MaxPartChars));
    return CodePointsToUtf8(t);
}

std::string ExpandNamePattern(const std::string& pattern, const std::string& seller, const std::string& number,
                              const std::string& docType, const std::string& buyer, TDateTime date, double amount,
                              const std::string& sourceFile, const std::string& currency)
{
    std::string day, year, month;
    if (date != 0) {
        const TCivilDate d = DecodeDate(date);
        year = FourDigits(d.Year);
        month = TwoDigits(d.Month);
        day = year + "-" + month + "-" + TwoDigits(d.Day);
    }
    const std::string buyerName = ClipName(buyer);

    std::u32string name = Utf8ToCodePoints(pattern);
    ReplacePlaceholder(name, U"Lieferant", ClipName(seller));
    ReplacePlaceholder(name, U"Nummer", number);
    ReplacePlaceholder(name, U"Art", docType);
    ReplacePlaceholder(name, U"Kaeufer", buyerName);
    ReplacePlaceholder(name, U"K\u00E4ufer", buyerName);
    ReplacePlaceholder(name, U"Datei", BareFileName(sourceFile));
    ReplacePlaceholder(name, U"Datum", day);
    ReplacePlaceholder(name, U"Jahr", year);
    ReplacePlaceholder(name, U"Monat", month);
    ReplacePlaceholder(name, U"Betrag", AmountText(amount) + " " + currency);

    // Sanitising also cleans the pattern's literal text and leaves no two blanks in a row.
    return CodePointsToUtf8(LimitLength(StripEdges(Sanitize(name))));
}

std::string BuildOutputName(const std::string& pattern, const TXInvoice& inv)
{
    std::string name =
        ExpandNamePattern(pattern, PartyDisplayName(inv.Seller), inv.Number, inv.DocTypeText(),
                          PartyDisplayName(inv.Buyer), inv.IssueDate, inv.DuePayable, inv.SourceFile, inv.Currency);
    if (name.empty()) {
        std::u32string fallback = Utf8ToCodePoints(SanitizeFileName(PartyDisplayName(inv.Seller)) + " - " + inv.Number);
        // The number still holds raw characters here; a "/" in it must not make a folder, and a
        // missing seller or number must not leave a bare " - ".
        name = CodePointsToUtf8(LimitLength(StripEdges(Sanitize(fallback))));
    }
    return name.empty() ? "Rechnung" : name;
}

std::string SampleFileName(const std::string& pattern)
{
    std::string name = ExpandNamePattern(pattern, "Muster Bau GmbH", "RE-2026-0815", "Rechnung", "Stadt Quenhausen",
                                         EncodeDate(2026, 12, 9), 1190, "xrechnung.xml", "EUR");
    return (name.empty() ? "Rechnung" : name) + ".pdf";
}

namespace {

// Takes a dangling symbolic link as taken too: writing through it would create a file elsewhere.
bool PathTaken(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

std::string UniqueFileName(const std::string& dir, const std::string& baseName, bool overwrite,
                           const std::function<bool(const std::string&)>& alsoTaken)
{
    fs::path path = fs::path(dir) / (baseName + ".pdf");
    if (overwrite)
        return path.string();
    for (int n = 2; PathTaken(path) || (alsoTaken && alsoTaken(path.string())); ++n)
        path = fs::path(dir) / (baseName + " (" + std::to_string(n) + ").pdf");
    return path.string();
}
