// A font as the drawing operations use it: a TrueType face chosen by family name or file path,
// backed by fallback faces for the characters it lacks (DejaVu Sans for Latin, Greek and
// Cyrillic, Droid Sans Fallback for Chinese, Japanese and Korean where installed). Measuring and
// drawing go through the same choice of face and glyph for every character.
#pragma once

#include "pdf/PdfFace.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TPdfFaceSet;

class TPdfFont {
public:
    // face is a family name ("DejaVu Sans") or the path of a .ttf file. Throws EUserError
    // with the German message when no file is found or the file is no usable TrueType font.
    TPdfFont(TPdfFaceSet& faces, const std::string& face, bool bold);

    // Width of s at size points, in millimetres.
    double TextWidth(const std::string& s, double size) const;
    // The advance width of every character of text in thousandths of the em, as drawn.
    std::vector<std::int32_t> CharWidths(const std::u32string& text) const;
    // Millimetres of a width in thousandths of the em at size points (the unit of CharWidths).
    static double ToMillimetres(long long thousandths, double size);

    // A stretch of text drawn with one face: its resource name and the hexadecimal string of
    // its character ids.
    struct TRun {
        std::string ResName;
        std::string Hex;
    };
    // s as runs of character ids, a new run where a fallback face takes over; characters no
    // face has are drawn as a placeholder and added to missing.
    std::vector<TRun> Encode(const std::string& s, std::vector<char32_t>& missing);

    // The primary face; its PostScript name is the name of what is embedded.
    const TPdfFace& Primary() const { return *FFaces.front(); }
    const std::string& ResName() const { return Primary().ResName(); }
    // True when the requested family was not found and another font stands in for it.
    bool Substituted() const { return FSubstituted; }

private:
    struct TChoice {
        std::uint8_t Face = 0;  // index into FFaces
        bool Missing = false;   // no face has the character; Code is the placeholder
        std::uint16_t Glyph = 0;
        std::int32_t Width = 0;  // thousandths of the em
        char32_t Code = 0;       // the character drawn
    };

    const TChoice& Choose(char32_t code) const;
    TChoice Find(char32_t code) const;
    TPdfFace* FaceAt(std::size_t index) const;

    TPdfFaceSet& FFaceSet;
    bool FSubstituted = false;
    mutable std::vector<TPdfFace*> FFaces;            // primary first; fallbacks loaded when needed
    mutable std::vector<std::string> FFallbackPaths;  // by index - 1 of FFaces
    mutable std::array<TChoice, 0x600> FLow{};        // Latin, Greek, Cyrillic: looked up directly
    mutable std::array<bool, 0x600> FLowKnown{};
    mutable std::unordered_map<char32_t, TChoice> FOther;
};
