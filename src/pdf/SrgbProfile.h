// The sRGB IEC61966-2.1 colour profile (ICC version 2.1) built into the program, for the
// output intent of PDF/A files.
#pragma once

#include "base/Bytes.h"

const TBytes& SrgbIccProfile();
