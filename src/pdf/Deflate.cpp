#include "pdf/Deflate.h"

#include <zlib.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

TBytes DeflateBytes(const TBytes& Data)
{
    // Compressed into scratch memory that is not cleared first: a TBytes of the bound's size would
    // be filled with zeros, more work than copying out the (usually much smaller) result.
    uLongf size = compressBound(static_cast<uLong>(Data.size()));
    const std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[size]);
    if (compress2(out.get(), &size, Data.data(), static_cast<uLong>(Data.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib compression failed");
    return TBytes(out.get(), out.get() + size);
}
