#include "pdf/Deflate.h"

#include "pdf/DeflateDiskCache.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace {

struct TCachedProgram {
    TBytes Original;
    std::shared_ptr<const TBytes> Compressed;
};

// A handful of entries covers the colour profile and the regular and bold faces of the fonts a
// user switches between.
constexpr std::size_t kCachedPrograms = 8;

}  // namespace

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

std::shared_ptr<const TBytes> DeflateRecurring(const TBytes& Data)
{
    static std::mutex mutex;
    static std::list<TCachedProgram> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto hit = std::find_if(cache.begin(), cache.end(), [&](const TCachedProgram& p) { return p.Original == Data; });
    if (hit != cache.end()) {
        cache.splice(cache.begin(), cache, hit);
        return cache.front().Compressed;
    }
    std::optional<TBytes> stored = LoadCachedDeflate(Data);
    if (!stored) {
        stored = DeflateBytes(Data);
        StoreCachedDeflate(Data, *stored);
    }
    cache.push_front({Data, std::make_shared<const TBytes>(std::move(*stored))});
    if (cache.size() > kCachedPrograms)
        cache.pop_back();
    return cache.front().Compressed;
}
