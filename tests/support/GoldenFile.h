// Golden files for byte-exact outputs: the expected file is tests/fixtures/AREA/NAME. On a mismatch
// the actual text is written to the build folder's AREA/NAME, so the difference can be read with diff.
// With VELLUMO_REGENERATE_GOLDEN=1 the expected file is rewritten and the test reports itself skipped;
// read every rewritten file before committing it.
#pragma once

#include <string>

void ExpectMatchesGolden(const std::string& actual, const std::string& area, const std::string& name);
