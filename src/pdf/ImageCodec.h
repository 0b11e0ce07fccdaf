// Decodes the raster formats the engine can read (JPEG, PNG) and re-encodes them as a
// JPEG that PDF can embed directly.
#pragma once

#include "base/Bytes.h"

#include <string>

// True when the data decodes as a complete JPEG without errors or warnings (a truncated
// file warns), within the size limit for images.
bool JpegDecodesCleanly(const TBytes& data);

// The file as an RGB JPEG of quality 90, transparency composed over white. Throws EUserError
// with "Bildformat wird nicht unterstützt: " for data no codec reads, "Bild kann nicht
// verwendet werden: " for a damaged JPEG and "Bild konnte nicht nach JPEG umgewandelt
// werden: " when encoding fails.
TBytes ConvertToJpeg(const std::string& fileName, const TBytes& data);
