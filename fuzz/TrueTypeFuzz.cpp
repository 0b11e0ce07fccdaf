// Feeds arbitrary bytes to the TrueType reader as a font file. A refusal ("Unvollständige
// TrueType-Schrift") is the expected outcome of damaged data; a crash or a sanitizer report
// (a read outside the font's bytes) is a finding.
#include <cstddef>
#include <cstdint>

#include "base/UserError.h"
#include "pdf/TrueType.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TBytes font(data, data + size);
    try {
        if (IsPlainTrueType(font))
            ParseTrueType(font);
    } catch (const EUserError&) {
    }
    return 0;
}
