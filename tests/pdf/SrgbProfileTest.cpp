// The built-in sRGB profile as Little CMS reads it back.
#include "pdf/SrgbProfile.h"

#include <lcms2.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

TEST(SrgbIccProfile, IsAVersionTwoRgbDisplayProfileWithSrgbColours)
{
    const TBytes& bytes = SrgbIccProfile();
    ASSERT_GT(bytes.size(), 128u);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "acsp");
    const std::uint32_t declaredSize =
        static_cast<std::uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
    EXPECT_EQ(declaredSize, bytes.size());

    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size()));
    ASSERT_NE(profile, nullptr);
    EXPECT_NEAR(cmsGetProfileVersion(profile), 2.1, 0.001);
    EXPECT_EQ(cmsGetColorSpace(profile), cmsSigRgbData);
    EXPECT_EQ(cmsGetDeviceClass(profile), cmsSigDisplayClass);
    EXPECT_TRUE(cmsIsMatrixShaper(profile));
    char description[64] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", description, sizeof description);
    EXPECT_STREQ(description, "sRGB IEC61966-2.1");

    // Every PDF carries the profile: its sampled curve keeps it near a kilobyte.
    EXPECT_LT(bytes.size(), 1500u);

    // Against Little CMS's own sRGB with its exact curve: every 8-bit level of grey and of each
    // primary, and a few mixed colours, come out the same.
    cmsHPROFILE reference = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM ours = cmsCreateTransform(profile, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_PERCEPTUAL, 0);
    cmsHTRANSFORM theirs = cmsCreateTransform(reference, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_PERCEPTUAL, 0);
    std::vector<std::array<unsigned char, 3>> colours = {{30, 60, 200}, {200, 100, 7}, {1, 254, 128}};
    for (int level = 0; level < 256; ++level) {
        const auto v = static_cast<unsigned char>(level);
        colours.insert(colours.end(), {{v, v, v}, {v, 0, 0}, {0, v, 0}, {0, 0, v}});
    }
    for (const auto& rgb : colours) {
        cmsCIELab a{}, b{};
        cmsDoTransform(ours, rgb.data(), &a, 1);
        cmsDoTransform(theirs, rgb.data(), &b, 1);
        EXPECT_LT(cmsDeltaE(&a, &b), 0.2) << int(rgb[0]) << " " << int(rgb[1]) << " " << int(rgb[2]);
    }
    const unsigned char white[3] = {255, 255, 255};
    cmsCIELab w{};
    cmsDoTransform(ours, white, &w, 1);
    EXPECT_NEAR(w.L, 100, 0.5);
    cmsDeleteTransform(ours);
    cmsDeleteTransform(theirs);
    cmsCloseProfile(lab);
    cmsCloseProfile(reference);
    cmsCloseProfile(profile);
}

}  // namespace
