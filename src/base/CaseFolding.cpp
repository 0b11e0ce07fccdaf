/*
 * Maps an upper-case code point to its lower-case partner by range arithmetic; anything outside
 * the listed ranges, and the excluded points, comes back unchanged.
 */
#include "base/CaseFolding.h"

char32_t FoldCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;  // Latin-1: À..Þ
    if (c == 0x178)
        return 0xFF;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs upper/lower; the run 0x139..0x148 and 0x179..0x17E pair odd/even.
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // Example: 0x100 is even and outside the odd runs, so it folds to 0x101; 0x139 is odd
        // inside a run, so it folds to 0x13A.
        if (oddUpper ? (c % 2 == 1) : (c % 2 == 0))
            return c + 1;
        return c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 32;  // Greek
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;  // Cyrillic
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    return c;
}
