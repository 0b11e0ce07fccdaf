// UTF-8 decoding and encoding for routines that count, cut or compare characters.
#pragma once

#include <string>

// Code points of UTF-8 text; each byte of a malformed sequence becomes U+FFFD.
std::u32string Utf8ToCodePoints(const std::string& text);

std::string CodePointsToUtf8(const std::u32string& text);
std::string CodePointToUtf8(char32_t code);
