/*
 * Keeps compressed streams in a per-user cache folder, one file per input, named by the input's
 * SHA-256 and the zlib version. Each entry is a header followed by the compressed bytes; the
 * header holds the magic text, the zlib version, both sizes and both digests. LoadCachedDeflate
 * rebuilds that header from the data and from the file's own body and accepts the entry only when
 * every byte matches. An empty folder name turns both loading and storing off.
 */
#include "pdf/DeflateDiskCache.h"

#include "base/FileIo.h"

#include <openssl/evp.h>
#include <pwd.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <system_error>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

using TDigest = std::array<unsigned char, 32>;

// Entries written by another zlib or with another level would give other bytes than
// compressing afresh, so both are part of the key and of the header.
constexpr char kMagic[] = "VellumoDeflate1 level 9 zlib ";
constexpr std::size_t kVersionField = 16;
// Header layout: the magic without its terminating zero, the version field, two 8-byte sizes, then
// the two 32-byte SHA-256 digests.
constexpr std::size_t kHeaderSize = sizeof kMagic - 1 + kVersionField + 8 + 8 + 32 + 32;

TDigest Sha256(const unsigned char* data, std::size_t size)
{
    TDigest digest{};
    unsigned int length = 0;
    if (!EVP_Digest(data, size, digest.data(), &length, EVP_sha256(), nullptr))
        throw std::runtime_error("SHA-256 digest failed");
    return digest;
}

std::string Hex(const TDigest& digest)
{
    // Two lowercase digits per byte, so a digest gives a 64-character file name.
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        out += hex[b >> 4];
        out += hex[b & 0xF];
    }
    return out;
}

void AppendNumber(TBytes& out, std::uint64_t value)
{
    // Little-endian: 300 becomes 2C 01 followed by six zero bytes.
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The header an entry for Data with CompressedSize bytes of CompressedDigest must start with.
TBytes Header(const TBytes& Data, const TDigest& DataDigest, std::uint64_t CompressedSize,
              const TDigest& CompressedDigest)
{
    TBytes header(kMagic, kMagic + sizeof kMagic - 1);
    std::array<char, kVersionField> version{};
    // At most 15 characters are copied into the zero-filled array, so the field always takes
    // exactly 16 bytes and ends in a zero.
    std::strncpy(version.data(), zlibVersion(), kVersionField - 1);
    header.insert(header.end(), version.begin(), version.end());
    AppendNumber(header, Data.size());
    AppendNumber(header, CompressedSize);
    header.insert(header.end(), DataDigest.begin(), DataDigest.end());
    header.insert(header.end(), CompressedDigest.begin(), CompressedDigest.end());
    return header;
}

std::string EntryPath(const std::string& folder, const TDigest& dataDigest)
{
    return folder + "/" + Hex(dataDigest) + "-z" + zlibVersion() + "-9.deflate";
}

// An entry of implausible size is never read into memory.
TBytes ReadEntry(const std::string& path)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // A missing file, one too short to hold a header, or one over 1 GiB is treated as no entry.
    if (ec || size < kHeaderSize || size > (1u << 30))
        return {};
    TBytes data;
    int error = 0;
    ReadFileBytes(path, data, error);
    return data;
}

}  // namespace

std::string DeflateCacheFolder()
{
    // Order of choice: a non-empty opt-out variable disables the cache; then the XDG cache folder,
    // only if its path is absolute; then HOME; then the home directory from the password database.
    if (const char* off = std::getenv("VELLUMO_NO_DISK_CACHE"); off && *off)
        return {};
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/Vellumo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.cache/Vellumo";
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return std::string(pw->pw_dir) + "/.cache/Vellumo";
    return {};
}

std::optional<TBytes> LoadCachedDeflate(const TBytes& Data)
{
    const std::string folder = DeflateCacheFolder();
    if (folder.empty())
        return std::nullopt;
    const TDigest dataDigest = Sha256(Data.data(), Data.size());
    TBytes entry = ReadEntry(EntryPath(folder, dataDigest));
    if (entry.size() < kHeaderSize)
        return std::nullopt;
    // The body's digest is computed from the file itself, so a body changed after writing no
    // longer matches the digest stored in the header.
    const std::uint64_t compressedSize = entry.size() - kHeaderSize;
    const TDigest compressedDigest = Sha256(entry.data() + kHeaderSize, compressedSize);
    const TBytes expected = Header(Data, dataDigest, compressedSize, compressedDigest);
    // expected has kHeaderSize bytes and entry at least that many, so the comparison stays in
    // range.
    if (!std::equal(expected.begin(), expected.end(), entry.begin()))
        return std::nullopt;
    entry.erase(entry.begin(), entry.begin() + kHeaderSize);
    return entry;
}

void StoreCachedDeflate(const TBytes& Data, const TBytes& Compressed)
{
    const std::string folder = DeflateCacheFolder();
    if (folder.empty())
        return;
    std::error_code ec;
    // A failure to create the folder is ignored here; only a std::system_error from the write
    // below is caught.
    fs::create_directories(folder, ec);
    const TDigest dataDigest = Sha256(Data.data(), Data.size());
    TBytes entry = Header(Data, dataDigest, Compressed.size(), Sha256(Compressed.data(), Compressed.size()));
    entry.insert(entry.end(), Compressed.begin(), Compressed.end());

    try {
        WriteFileAtomically(EntryPath(folder, dataDigest), entry.data(), entry.size());
    } catch (const std::system_error&) {
        // A cache that cannot be written only means the next run compresses again.
    }
}
