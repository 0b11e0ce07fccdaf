// A raster image as the PDF embeds it: always a grey or RGB JPEG, converted when the
// file is anything else.
#pragma once

#include "base/Bytes.h"

#include <cstdint>
#include <string>

class TPdfImage {
public:
    // Throws EUserError with the German message when the file is missing or cannot be used.
    static TPdfImage CreateFromFile(const std::string& fileName, const std::string& resName);

    const TBytes& Data() const { return FData; }
    std::int32_t Width() const { return FWidth; }
    std::int32_t Height() const { return FHeight; }
    std::int32_t Components() const { return FComponents; }
    const std::string& ResName() const { return FResName; }
    const std::string& Source() const { return FSource; }
    std::int32_t Obj() const { return FObj; }

private:
    friend class TPdfDocument;

    TBytes FData;
    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    std::int32_t FComponents = 0;
    std::string FResName;
    std::string FSource;
    std::int32_t FObj = 0;
};

struct TJpegHeader {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Components = 0;  // 0 when no frame header was found
};

// Reads the first frame header of JPEG data without ever reading past its end.
TJpegHeader ParseJpegHeader(const TBytes& data);
