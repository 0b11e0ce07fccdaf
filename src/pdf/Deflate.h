// Flate compression (zlib format) of the streams in a PDF file.
#pragma once

#include "base/Bytes.h"

#include <optional>

// Level 6 of libdeflate: measured on our invoices it writes what zlib's level 9 writes, or less,
// in a third to a tenth of the time.
TBytes DeflateBytes(const TBytes& data);

// The compressed data when compressing pays, nothing for data that is compressed already (PDF,
// PNG, JPEG or ZIP attachments): a fast trial of slices decides before the whole is done. Data
// that the trial shrinks only a little gets literal codes only.
std::optional<TBytes> DeflateIfSmaller(const TBytes& data);
