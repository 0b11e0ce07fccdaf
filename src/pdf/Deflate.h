// Flate compression (zlib format) of the streams in a PDF file.
#pragma once

#include "base/Bytes.h"

TBytes DeflateBytes(const TBytes& Data);
