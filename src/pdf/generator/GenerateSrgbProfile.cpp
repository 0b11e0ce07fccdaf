// Build-time tool: writes the sRGB IEC61966-2.1 profile made by Little CMS, as ICC
// version 2.1, into a C++ source file holding the bytes.
#include <lcms2.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    if (!profile)
        return 1;
    // PDF/A readers expect the widely supported version 2 profile format.
    cmsSetProfileVersion(profile, 2.1);
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", "sRGB IEC61966-2.1");
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);

    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(profile, nullptr, &size)) {
        cmsCloseProfile(profile);
        return 1;
    }
    std::vector<unsigned char> bytes(size);
    const bool saved = cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    if (!saved)
        return 1;

    std::FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 1;
    std::fprintf(out, "// Generated at build time by vellumo_srgb_generator; do not edit.\n");
    std::fprintf(out, "#include \"pdf/SrgbProfile.h\"\n\n");
    std::fprintf(out, "extern const unsigned char kSrgbProfileBytes[] = {");
    for (cmsUInt32Number i = 0; i < size; ++i)
        std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n    " : "", bytes[i]);
    std::fprintf(out, "\n};\nextern const unsigned kSrgbProfileSize = %u;\n", size);
    return std::fclose(out) == 0 ? 0 : 1;
}
