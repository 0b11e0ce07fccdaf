/*
 * Keeps an INI text as its trimmed lines so that reads scan them and writes edit them in place. A
 * section may appear several times: Find looks through every occurrence and the first matching key
 * wins, while WriteString inserts new keys only into the first occurrence. Text joins the lines
 * back with LF and a byte-order mark.
 */
#include "config/IniFile.h"

#include <cerrno>

#include "base/AsciiText.h"
#include "base/FileIo.h"
#include "base/UserError.h"

namespace {

bool IsSectionLine(const std::string& line, std::string& name)
{
    // The lines are already trimmed, so the brackets must be the outer characters; "[]" yields an
    // empty name.
    if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        return false;
    name = TrimText(line.substr(1, line.size() - 2));
    return true;
}

bool IsKeyLine(const std::string& line, std::string& key, std::string& value)
{
    // Only ';' marks a comment line.
    if (line.empty() || line[0] == ';')
        return false;
    // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c".
    size_t eq = line.find('=');
    if (eq == std::string::npos)
        return false;
    key = TrimText(line.substr(0, eq));
    value = TrimText(line.substr(eq + 1));
    return true;
}

std::string OneLine(const std::string& value)
{
    std::string out = value;
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

}  // namespace

TIniFile::TIniFile(const std::string& text)
{
    std::string_view rest(text);
    // The byte-order mark is dropped here and always written back by Text.
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);
    while (!rest.empty()) {
        size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        // Lines are stored trimmed, so indentation does not come back out in Text.
        FLines.push_back(TrimText(std::string(line)));
        // A final line without LF is kept; a text ending in LF adds no empty last line because
        // rest becomes empty.
        if (nl == std::string_view::npos)
            break;
        rest.remove_prefix(nl + 1);
    }
}

bool TIniFile::Find(const std::string& section, const std::string& key, std::string& value) const
{
    // Keys that come before the first section header never match.
    bool inSection = false;
    std::string name, k, v;
    for (const std::string& line : FLines) {
        if (IsSectionLine(line, name))
            inSection = SameIgnoringAsciiCase(name, section);
        else if (inSection && IsKeyLine(line, k, v) && SameIgnoringAsciiCase(k, key)) {
            value = v;
            return true;
        }
    }
    return false;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& fallback) const
{
    std::string value;
    return Find(section, key, value) ? value : fallback;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    const std::string entry = key + "=" + OneLine(value);
    bool inSection = false;
    bool inFirstOccurrence = false;
    size_t insertAt = std::string::npos;  // after the last non-empty line of the section's first occurrence
    std::string name, k, v;
    for (size_t i = 0; i < FLines.size(); ++i) {
        const std::string& line = FLines[i];
        if (IsSectionLine(line, name)) {
            inSection = SameIgnoringAsciiCase(name, section);
            // Only the first header of the section sets the insertion point, so later duplicate
            // occurrences never receive new keys.
            inFirstOccurrence = inSection && insertAt == std::string::npos;
            if (inFirstOccurrence)
                insertAt = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        if (IsKeyLine(line, k, v) && SameIgnoringAsciiCase(k, key)) {
            FLines[i] = entry;
            return;
        }
        // The insertion point follows the last non-empty line, so in "[A]\nx=1\n\n[B]" a new key
        // lands after "x=1" and the blank separator stays.
        if (inFirstOccurrence && !line.empty())
            insertAt = i + 1;
    }
    if (insertAt != std::string::npos) {
        FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
        return;
    }
    // For a new section, trailing blank lines are removed and exactly one blank line separates it
    // from the text before, unless the text is empty.
    while (!FLines.empty() && FLines.back().empty())
        FLines.pop_back();
    if (!FLines.empty())
        FLines.push_back("");
    FLines.push_back("[" + section + "]");
    FLines.push_back(entry);
}

std::string TIniFile::Text() const
{
    // Trailing blank lines are dropped and every remaining line ends in LF.
    std::string out = "\xEF\xBB\xBF";
    size_t last = FLines.size();
    while (last > 0 && FLines[last - 1].empty())
        --last;
    for (size_t i = 0; i < last; ++i) {
        out += FLines[i];
        out += '\n';
    }
    return out;
}

std::string ReadTextFile(const std::string& fileName)
{
    TBytes bytes;
    int error = 0;
    // Only ENODEV and EFBIG throw; every other error is passed over, so a missing or unreadable
    // file reads like empty text.
    if (!ReadFileBytes(fileName, bytes, error, MaxSettingsFileSize)) {
        // A folder in the file's place stays as harmless as a missing file: saving reports it.
        const char* reason = error == ENODEV  ? "ist keine gewöhnliche Datei (sondern etwa ein Gerät oder eine Pipe)"
                             : error == EFBIG ? "ist größer als 1 MB"
                                              : nullptr;
        if (reason)
            throw EUserError("Die Einstellungsdatei \"" + fileName + "\" " + reason + ".");
    }
    return std::string(bytes.begin(), bytes.end());
}
