// An INI text held as its lines, so that a value can be changed in place while comments,
// unknown sections and unknown keys come back out exactly as they went in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TIniFile {
public:
    // Parses INI text; a leading UTF-8 byte-order mark and CR line ends are accepted.
    explicit TIniFile(const std::string& text = {});

    // The value of the first matching key (section and key names ignore ASCII letter case).
    bool Find(const std::string& section, const std::string& key, std::string& value) const;
    std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback) const;

    // Replaces an existing key in place, appends a new key to its section or a new section at
    // the end. Line breaks inside the value become blanks, so a value cannot start a new line.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);

    // The whole text with a UTF-8 byte-order mark and LF line ends.
    std::string Text() const;

private:
    std::vector<std::string> FLines;
};

// A settings file is a few hundred bytes; anything near this size is not one.
inline constexpr std::uint64_t MaxSettingsFileSize = 1u << 20;

// Reads a whole file as text; an absent or unreadable file or a folder gives the empty text. Throws
// EUserError for a device or FIFO, or a file larger than MaxSettingsFileSize, neither of which is read.
std::string ReadTextFile(const std::string& fileName);
