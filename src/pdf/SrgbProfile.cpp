/*
 * Wraps the generated profile bytes once in a static TBytes returned by reference.
 */
#include "pdf/SrgbProfile.h"

extern const unsigned char kSrgbProfileBytes[];
extern const unsigned kSrgbProfileSize;

const TBytes& SrgbIccProfile()
{
    static const TBytes profile(kSrgbProfileBytes, kSrgbProfileBytes + kSrgbProfileSize);
    return profile;
}
