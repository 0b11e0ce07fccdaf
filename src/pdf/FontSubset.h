// Builds the TrueType program of a font subset: only the glyphs a document shows (plus .notdef
// and the parts of composite glyphs), renumbered, without hinting, with the tables a PDF reader
// and a PDF/A checker look at rebuilt to match.
#pragma once

#include "base/Bytes.h"
#include "pdf/TrueType.h"

#include <cstdint>
#include <utility>
#include <vector>

// usedGlyphs[i] is the glyph of face that becomes glyph i of the subset; usedGlyphs[0] should be 0.
// The same source glyph may appear more than once. Components of composite glyphs are appended
// after the given glyphs. characters lists the Unicode characters and their new glyph numbers for
// the subset's own character map (those beyond the basic plane are left out of it).
TBytes BuildFontSubset(const TTrueTypeFace& face, const std::vector<std::uint16_t>& usedGlyphs,
                       const std::vector<std::pair<char32_t, std::uint16_t>>& characters);
