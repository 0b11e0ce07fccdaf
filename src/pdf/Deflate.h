// Flate compression (zlib format, level 9) of the streams in a PDF file.
#pragma once

#include "base/Bytes.h"

#include <memory>

TBytes DeflateBytes(const TBytes& Data);

// Like DeflateBytes, but remembers the result for data it has compressed before in this
// process, and looks in the disk cache of earlier runs before compressing: the font files and
// the colour profile embedded in every invoice are compressed only once.
std::shared_ptr<const TBytes> DeflateRecurring(const TBytes& Data);
