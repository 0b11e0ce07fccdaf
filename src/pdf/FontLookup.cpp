/*
 * Locates a font family's TrueType file by trying fixed file-name patterns in an ordered list of
 * macOS and Linux font folders, then falling back to a fontconfig query. FontFolders builds the
 * list in priority order, and AddFolderTree expands each tree into its sorted subfolders.
 * FindFontFile returns the first existing candidate, trying every name in one folder before moving
 * to the next folder.
 */
#include "pdf/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "base/AsciiText.h"
#include "base/PlatformFolders.h"

namespace fs = std::filesystem;

namespace {

// A font folder and every folder below it, in a stable order.
void AddFolderTree(std::vector<fs::path>& folders, const fs::path& root)
{
    // Errors are swallowed: a missing root adds nothing, and an error while walking ends the walk
    // with the folders found so far.
    std::error_code ec;
    if (!fs::is_directory(root, ec))
        return;
    std::vector<fs::path> below;
    // The iterator does not descend into symbolic links to folders, though is_directory follows
    // them, so a linked folder is listed but not searched below.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code dirError;
        if (it->is_directory(dirError))
            below.push_back(it->path());
    }
    // Directory iteration order is unspecified; sorting makes the first match the same on every
    // run.
    std::sort(below.begin(), below.end());
    folders.push_back(root);
    folders.insert(folders.end(), below.begin(), below.end());
}

std::vector<fs::path> FontFolders()
{
    const fs::path home = HomeFolder();
    // Earlier folders win, so the macOS folders are searched before any Linux one.
    std::vector<fs::path> folders = {"/System/Library/Fonts/Supplemental", "/System/Library/Fonts", "/Library/Fonts"};
    if (!home.empty())
        folders.push_back(home / "Library/Fonts");
    // This folder is listed on its own before its tree, so the files in it win over other files of
    // the same name.
    folders.push_back("/usr/share/fonts/truetype/msttcorefonts");
    AddFolderTree(folders, "/usr/share/fonts/truetype");
    AddFolderTree(folders, "/usr/local/share/fonts");
    if (!home.empty()) {
        AddFolderTree(folders, home / ".local/share/fonts");
        AddFolderTree(folders, home / ".fonts");
    }
    return folders;
}

// Example: Times New Roman with bold gives Times New Roman Bold.ttf, Times New Romanbd.ttf,
// TimesNewRoman-Bold.ttf and Times New Roman_Bold.ttf; only .ttf names are tried.
std::vector<std::string> FileNameCandidates(const std::string& face, bool bold)
{
    std::string noBlanks = face;
    std::erase(noBlanks, ' ');
    if (bold)
        return {face + " Bold.ttf", face + "bd.ttf", noBlanks + "-Bold.ttf", face + "_Bold.ttf"};
    return {face + ".ttf", noBlanks + ".ttf", noBlanks + "-Regular.ttf", face + " Regular.ttf"};
}

std::string AskFontconfig(const std::string& face, bool bold)
{
    // Without a working fontconfig, the lookup ends with an empty answer.
    if (!FcInit())
        return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    // Applies the configured and default substitutions to the pattern before matching, as
    // fontconfig needs.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    if (match) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        // The strings belong to match, so path is copied out before match is destroyed.
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            SameIgnoringAsciiCase(reinterpret_cast<const char*>(family), face))
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

}  // namespace

std::string FindFontFile(const std::string& face, bool bold)
{
    // A family name with a folder separator would let the candidates point anywhere.
    if (face.empty() || face.find('/') != std::string::npos)
        return {};
    const std::vector<std::string> names = FileNameCandidates(face, bold);
    // Every name is tried in one folder before the next folder is searched.
    for (const fs::path& folder : FontFolders()) {
        for (const std::string& name : names) {
            const fs::path candidate = folder / name;
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec))
                return candidate.string();
        }
    }
    // This is reached only when no candidate file exists in any folder.
    return AskFontconfig(face, bold);
}
