/*
 * Resolves per-user folders from the environment, where an empty variable counts as unset, falling
 * back to the account database, fixed subfolders or /tmp.
 */
#include "base/PlatformFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

fs::path HomeFolder()
{
    if (const char* home = Variable("HOME"))
        return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return {};
}

fs::path UserConfigFolder()
{
#ifdef __APPLE__
    return HomeFolder() / "Library" / "Application Support";
#else
    // A relative XDG_CONFIG_HOME is ignored in favour of ~/.config.
    if (const char* xdg = Variable("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute())
        return xdg;
    return HomeFolder() / ".config";
#endif
}

fs::path SessionRuntimeFolder()
{
    std::error_code ec;
    // The error_code overload keeps a missing or unreadable folder from throwing; such a folder
    // then yields an empty path.
    if (const char* runtime = Variable("XDG_RUNTIME_DIR"); runtime && fs::is_directory(runtime, ec))
        return runtime;
    return {};
}

fs::path TempFolder()
{
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : temp;
}
