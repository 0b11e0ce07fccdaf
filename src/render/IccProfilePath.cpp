/*
 * Finds a readable path to an sRGB ICC profile and writes the built-in profile to disk when
 * needed. It tries the temporary folder first, then the user's cache folder, then a few
 * system-wide profile files. An existing file at a candidate path is used as it stands, without
 * its contents being checked.
 */
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/FileIo.h"
#include "pdf/SrgbProfile.h"
#include "render/InvoicePdf.h"

namespace fs = std::filesystem;

namespace {

fs::path TemporaryFolder()
{
    // The first of TMP, TMPDIR and TEMP that is set and non-empty wins; an empty value counts as
    // unset.
    for (const char* variable : {"TMP", "TMPDIR", "TEMP"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "/tmp";
}

// Written in one piece, so that a second process never picks up a half-written profile.
bool WriteProfile(const fs::path& target)
{
    std::error_code ec;
    // The error_code overload does not throw, so a folder that cannot be created simply makes this
    // candidate fail.
    fs::create_directories(target.parent_path(), ec);
    if (ec)
        return false;
    const TBytes& profile = SrgbIccProfile();
    try {
        // A std::system_error from the write becomes false, so the caller moves on to the next
        // folder.
        WriteFileAtomically(target.string(), profile.data(), profile.size());
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool ProvideProfile(const fs::path& path)
{
    std::error_code ec;
    // An existing file is never rewritten; if the existence check itself errors, it yields false
    // and a write is attempted.
    return fs::exists(path, ec) || WriteProfile(path);
}

}  // namespace

std::string IccProfilePath()
{
    // With TMP=/var/tmp this is /var/tmp/Vellumo/sRGB.icc.
    const fs::path preferred = TemporaryFolder() / "Vellumo" / "sRGB.icc";
    if (ProvideProfile(preferred))
        return preferred.string();

    // The temporary folder cannot be written: the user's cache folder, then a system-wide
    // sRGB profile as installed by colord or Ghostscript.
    const char* home = std::getenv("HOME");
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // XDG_CACHE_HOME wins, then HOME/.cache; with neither, the path stays empty and the cache step
    // is skipped.
    fs::path cacheFolder = cache != nullptr && *cache != '\0' ? fs::path(cache)
                           : home != nullptr && *home != '\0' ? fs::path(home) / ".cache"
                                                              : fs::path();
    if (!cacheFolder.empty() && ProvideProfile(cacheFolder / "Vellumo" / "sRGB.icc"))
        return (cacheFolder / "Vellumo" / "sRGB.icc").string();
    for (const char* system : {"/usr/share/color/icc/colord/sRGB.icc", "/usr/share/color/icc/sRGB.icc",
                               "/usr/share/color/icc/ghostscript/srgb.icc"}) {
        std::error_code ec;
        if (fs::exists(system, ec))
            return system;
    }
    // Every attempt failed, so the caller gets the preferred path even though no file stands
    // there.
    return preferred.string();
}
