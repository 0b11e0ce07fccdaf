// Character-level helpers for the UTF-8 texts of the invoice: counting and cutting by
// Unicode characters (never inside a sequence) and upper case for display.
#pragma once

#include <string>

// Number of Unicode characters.
size_t Utf8Length(const std::string& text);

// The first `count` characters, and the last `count` characters.
std::string Utf8Left(const std::string& text, size_t count);
std::string Utf8Right(const std::string& text, size_t count);

// Everything after the first `count` characters.
std::string Utf8Mid(const std::string& text, size_t count);

// Upper case for display, covering Latin-1 and Latin Extended-A ("ß" becomes "SS");
// other characters stay as they are.
std::string DisplayUpper(const std::string& text);
