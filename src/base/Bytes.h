// The byte array used for raw file contents, embedded files and PDF data.
#pragma once

#include <cstdint>
#include <vector>

using TBytes = std::vector<std::uint8_t>;
