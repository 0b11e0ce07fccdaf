// Text rules for codes, names and identifiers that leave every non-ASCII character, umlauts
// included, as it is: trimming of blanks and control characters, and ASCII case folding.
#pragma once

#include <string>
#include <string_view>

// Removes leading and trailing characters with code point U+0020 or below.
std::string TrimText(std::string_view text);

char AsciiLower(char c);
char AsciiUpper(char c);
std::string AsciiLowerText(std::string_view text);
std::string AsciiUpperText(std::string_view text);
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);
