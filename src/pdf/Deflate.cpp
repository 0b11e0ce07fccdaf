#include "pdf/Deflate.h"

#include "pdf/HuffmanDeflate.h"

#include <libdeflate.h>

#include <memory>
#include <new>

namespace {

struct TCompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
using TCompressor = std::unique_ptr<libdeflate_compressor, TCompressorDeleter>;

// One compressor per thread and level: allocating one costs more than compressing a small page.
libdeflate_compressor& Compressor(int level)
{
    thread_local TCompressor fast(libdeflate_alloc_compressor(1));
    thread_local TCompressor normal(libdeflate_alloc_compressor(6));
    libdeflate_compressor* c = level == 1 ? fast.get() : normal.get();
    if (!c)
        throw std::bad_alloc();
    return *c;
}

// Room for `bound` bytes of output. The worst-case room is kept per thread and used again: a fresh
// one for every stream of a batch cost a page fault per 4 KB touched. Room for an unusually large
// stream is given in `large` and freed with it, so a single huge invoice does not keep its bound.
std::uint8_t* WorkArea(std::size_t bound, std::unique_ptr<std::uint8_t[]>& large)
{
    constexpr std::size_t kKeptRoom = 16 * 1024 * 1024;
    thread_local std::unique_ptr<std::uint8_t[]> kept;
    if (bound > kKeptRoom) {
        large.reset(new std::uint8_t[bound]);
        return large.get();
    }
    if (!kept)
        kept.reset(new std::uint8_t[kKeptRoom]);
    return kept.get();
}

// Compresses into a work area and hands the written bytes to `use`, so a caller that only needs
// the size copies nothing.
template <class TUse>
auto Compress(const std::uint8_t* data, std::size_t size, int level, TUse use)
{
    libdeflate_compressor& c = Compressor(level);
    const std::size_t bound = libdeflate_zlib_compress_bound(&c, size);
    std::unique_ptr<std::uint8_t[]> large;
    std::uint8_t* room = WorkArea(bound, large);
    const std::size_t written = libdeflate_zlib_compress(&c, data, size, room, bound);
    return use(room, written);
}

TBytes Compress(const std::uint8_t* data, std::size_t size, int level)
{
    return Compress(data, size, level,
                    [](const std::uint8_t* bytes, std::size_t written) { return TBytes(bytes, bytes + written); });
}

std::size_t CompressedSize(const std::uint8_t* data, std::size_t size, int level)
{
    return Compress(data, size, level, [](const std::uint8_t*, std::size_t written) { return written; });
}

}  // namespace

TBytes DeflateBytes(const TBytes& data)
{
    return Compress(data.data(), data.size(), 6);
}

std::optional<TBytes> DeflateIfSmaller(const TBytes& data)
{
    // A fast trial on slices from inside the data decides (its head and tail are mostly markup): data that does not
    // shrink is stored, and data that string matching shrinks only a little (Base64 inside XML, which no level brings
    // far below three quarters) gets literal codes only: on the corpus 5 % more bytes than level 6 in a fifteenth of
    // its time.
    constexpr std::size_t kSlice = 8 * 1024;
    constexpr std::size_t kSlices = 4;
    if (data.size() > 2 * kSlices * kSlice) {
        TBytes sample;
        sample.reserve(kSlices * kSlice);
        for (std::size_t k = 0; k < kSlices; ++k) {
            const auto slice =
                data.begin() + static_cast<std::ptrdiff_t>((data.size() - kSlice) * (2 * k + 1) / (2 * kSlices));
            sample.insert(sample.end(), slice, slice + kSlice);
        }
        const std::size_t trial = CompressedSize(sample.data(), sample.size(), 1);
        if (trial > sample.size() * 95 / 100)
            return std::nullopt;
        if (trial > sample.size() * 6 / 10) {
            TBytes coded = HuffmanOnlyZlib(data.data(), data.size());
            if (coded.size() >= data.size())
                return std::nullopt;
            return coded;
        }
    }
    TBytes compressed = Compress(data.data(), data.size(), 6);
    if (compressed.size() >= data.size())
        return std::nullopt;
    return compressed;
}
