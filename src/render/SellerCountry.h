// How the seller's country is named in the letterhead and in the footer.
#pragma once

#include <string>

// The German name of a country code, but nothing for Germany itself.
std::string ForeignCountryName(const std::string& code);
