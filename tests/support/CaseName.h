// Readable names for the cases of parameterised tests, so ctest and --gtest_list_tests show what a case
// is about, and the name stays the same in every build.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Joins the parts with '_' and keeps letters and digits only: any other run of characters becomes one
// '_', and an empty part is written "Empty". Each suite must still give distinct parts to distinct cases.
std::string CaseName(std::initializer_list<std::string_view> parts);

// For cases whose input is raw text where every character counts ("5." against ".5", "SGFs=" against
// "SGFs"): letters and digits stay, common signs become words ("Dot", "Minus", "Space"), any other byte
// its hex code ("xC3"), so distinct texts give distinct names.
std::string SpelledCaseName(std::string_view text);

// The number in its shortest exact form, spelled as above: 1234.5 gives "1234Dot5", -0.5 "Minus0Dot5".
std::string SpelledCaseName(double number);
