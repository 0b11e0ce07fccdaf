// Deflate with literal codes only, for data that string matching hardly shrinks (Base64 text
// inside XML): on such data it writes a few percent more than libdeflate, many times faster.
#pragma once

#include "base/Bytes.h"

#include <cstddef>
#include <cstdint>

// The data as a zlib stream of dynamic-Huffman blocks without back references, each block coded
// for the byte frequencies of its own stretch.
TBytes HuffmanOnlyZlib(const std::uint8_t* data, std::size_t size);
