// One TrueType font as the PDF engine embeds it: the whole font file, the metrics of the
// font descriptor and the advance widths of the 256 WinAnsi (code page 1252) codes.
#pragma once

#include "base/Bytes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TPdfFont {
public:
    // AFace is a family name ("DejaVu Sans") or the path of a .ttf file. Throws EUserError
    // with the German message when no file is found or the file is no usable TrueType font.
    TPdfFont(const std::string& AFace, bool ABold, const std::string& AResName);

    // Width of S at ASize points, in millimetres.
    double TextWidth(const std::string& S, double ASize) const;

    const TBytes& Data() const { return *FData; }
    // Advance widths in thousandths of the em, indexed by WinAnsi code.
    const std::array<std::int32_t, 256>& Widths() const { return FWidths; }
    std::int32_t Ascent() const { return FAscent; }
    std::int32_t Descent() const { return FDescent; }
    std::int32_t CapHeight() const { return FCapHeight; }
    const std::array<std::int32_t, 4>& BBox() const { return FBBox; }
    double ItalicAngle() const { return FItalicAngle; }
    const std::string& BaseFont() const { return FBaseFont; }
    const std::string& ResName() const { return FResName; }
    std::int32_t ObjFont() const { return FObjFont; }

private:
    friend class TPdfDocument;

    void LoadFontData(const std::string& AFace, bool ABold);

    std::shared_ptr<const TBytes> FData;
    std::array<std::int32_t, 256> FWidths{};
    std::int32_t FAscent = 0;
    std::int32_t FDescent = 0;
    std::int32_t FCapHeight = 0;
    std::array<std::int32_t, 4> FBBox{};
    double FItalicAngle = 0;
    std::string FBaseFont;
    std::string FResName;
    std::int32_t FObjFont = 0;
};
