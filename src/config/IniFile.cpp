#include "config/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool IsSectionLine(const std::string& line, std::string& name)
{
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
    name = Trim(line.substr(1, line.size() - 2));
    return true;
}

bool IsKeyLine(const std::string& line, std::string& key, std::string& value)
{
    if (line.empty() || line[0] == ';') return false;
    size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    return true;
}

std::string OneLine(const std::string& value)
{
    std::string out = value;
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

}  // namespace

TIniFile::TIniFile(const std::string& text)
{
    std::string_view rest(text);
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    while (!rest.empty()) {
        size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        FLines.push_back(Trim(std::string(line)));
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
}

bool TIniFile::Find(const std::string& section, const std::string& key, std::string& value) const
{
    bool inSection = false;
    std::string name, k, v;
    for (const std::string& line : FLines) {
        if (IsSectionLine(line, name))
            inSection = SameName(name, section);
        else if (inSection && IsKeyLine(line, k, v) && SameName(k, key)) {
            value = v;
            return true;
        }
    }
    return false;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& fallback) const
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
            inSection = SameName(name, section);
            inFirstOccurrence = inSection && insertAt == std::string::npos;
            if (inFirstOccurrence) insertAt = i + 1;
            continue;
        }
        if (!inSection) continue;
        if (IsKeyLine(line, k, v) && SameName(k, key)) {
            FLines[i] = entry;
            return;
        }
        if (inFirstOccurrence && !line.empty()) insertAt = i + 1;
    }
    if (insertAt != std::string::npos) {
        FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
        return;
    }
    while (!FLines.empty() && FLines.back().empty()) FLines.pop_back();
    if (!FLines.empty()) FLines.push_back("");
    FLines.push_back("[" + section + "]");
    FLines.push_back(entry);
}

std::string TIniFile::Text() const
{
    std::string out = "\xEF\xBB\xBF";
    size_t last = FLines.size();
    while (last > 0 && FLines[last - 1].empty()) --last;
    for (size_t i = 0; i < last; ++i) {
        out += FLines[i];
        out += '\n';
    }
    return out;
}

std::string ReadTextFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return {};
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

void WriteFileAtomically(const std::string& fileName, const std::string& content)
{
    namespace fs = std::filesystem;
    fs::path target(fileName);
    std::error_code ec;
    if (fs::is_symlink(target, ec)) target = fs::canonical(target);

    std::string tmpl = target.string() + ".XXXXXX";
    int fd = mkstemp(tmpl.data());
    if (fd < 0) throw std::system_error(errno, std::generic_category(), tmpl);
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(tmpl.c_str());
        throw std::system_error(err, std::generic_category(), fileName);
    };
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        done += static_cast<size_t>(n);
    }
    // mkstemp creates 0600; keep the mode of the file being replaced, else the usual 0644.
    struct stat old {};
    ::fchmod(fd, ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    if (::fsync(fd) != 0) fail(errno);
    if (::close(fd) != 0) {
        ::unlink(tmpl.c_str());
        throw std::system_error(errno, std::generic_category(), fileName);
    }
    if (::rename(tmpl.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(tmpl.c_str());
        throw std::system_error(err, std::generic_category(), fileName);
    }
}
