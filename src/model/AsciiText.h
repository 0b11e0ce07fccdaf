// Case rules for codes and identifiers in invoices, which compare ASCII letters without regard to case
// and leave every other character, umlauts included, as it is.
#pragma once

#include <string>
#include <string_view>

std::string AsciiLowerText(std::string_view text);
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);
