// Conversion between UTF-8 text and code points, for routines that count or compare characters.
#pragma once

#include <string>

// Malformed bytes become U+FFFD, so every input gives some text.
std::u32string ToUtf32(const std::string& s);
std::string ToUtf8(const std::u32string& s);

// Simple lower-case folding for Latin, Greek and Cyrillic letters, enough to compare words
// such as "KÄUFER" and "käufer" without depending on the process locale.
char32_t FoldCase(char32_t c);
