/*
 * Turns a country code into its name, but gives an empty string for DE in any ASCII case.
 */
#include "render/SellerCountry.h"

#include "base/AsciiText.h"
#include "model/CodeLists.h"

std::string ForeignCountryName(const std::string& code)
{
    return SameIgnoringAsciiCase(code, "DE") ? std::string() : CountryName(code);
}
