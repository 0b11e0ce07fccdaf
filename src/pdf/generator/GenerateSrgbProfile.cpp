// Build-time tool: writes the sRGB IEC61966-2.1 profile made by Little CMS, as ICC
// version 2.1, into a C++ source file holding the bytes. Every PDF carries it, so it is kept
// small: one tone curve of 256 samples that the three channels share.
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

    // Version 2 has no parametric curves, and Little CMS would sample the sRGB curve at 4096
    // points for each channel. 256 points hit every 8-bit value exactly, which is all a PDF's
    // colours can hold.
    const cmsFloat64Number srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    cmsToneCurve* exact = cmsBuildParametricToneCurve(nullptr, 4, srgb);
    cmsUInt16Number samples[256];
    for (int i = 0; i < 256; ++i)
        samples[i] = cmsEvalToneCurve16(exact, static_cast<cmsUInt16Number>(i * 257));
    cmsFreeToneCurve(exact);
    cmsToneCurve* sampled = cmsBuildTabulatedToneCurve16(nullptr, 256, samples);
    const bool curves = sampled && cmsWriteTag(profile, cmsSigRedTRCTag, sampled) &&
                        cmsLinkTag(profile, cmsSigGreenTRCTag, cmsSigRedTRCTag) &&
                        cmsLinkTag(profile, cmsSigBlueTRCTag, cmsSigRedTRCTag);
    cmsFreeToneCurve(sampled);
    if (!curves) {
        cmsCloseProfile(profile);
        return 1;
    }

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
