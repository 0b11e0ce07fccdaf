#include "render/girocode/BankReferences.h"

#include "base/AsciiText.h"

namespace {

bool IsUpperLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsAlphanumeric(const std::string& text, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        if (!IsUpperLetter(text[i]) && !IsDigit(text[i]))
            return false;
    return true;
}

// ISO 7064 mod 97-10 as IBAN and creditor reference use it: the first four characters move to
// the end, letters count as 10 to 35, and the resulting number leaves the remainder 1.
bool PassesMod97(const std::string& compact)
{
    const std::string rotated = compact.substr(4) + compact.substr(0, 4);
    int remainder = 0;
    for (char c : rotated) {
        const int value = IsDigit(c) ? c - '0' : c - 'A' + 10;
        remainder = (remainder * (value < 10 ? 10 : 100) + value) % 97;
    }
    return remainder == 1;
}

struct TIbanCountry {
    const char* Code;
    size_t Length;
};

// The countries of the SEPA area and the length of their IBANs (territories such as Guernsey
// or the French overseas departments use the IBANs of GB and FR).
constexpr TIbanCountry SepaIbanCountries[] = {
    {"AD", 24}, {"AL", 28}, {"AT", 20}, {"BE", 16}, {"BG", 22}, {"CH", 21}, {"CY", 28}, {"CZ", 24}, {"DE", 22},
    {"DK", 18}, {"EE", 20}, {"ES", 24}, {"FI", 18}, {"FR", 27}, {"GB", 22}, {"GI", 23}, {"GR", 27}, {"HR", 21},
    {"HU", 28}, {"IE", 22}, {"IS", 26}, {"IT", 27}, {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21}, {"MC", 27},
    {"MD", 24}, {"ME", 22}, {"MK", 19}, {"MT", 31}, {"NL", 18}, {"NO", 15}, {"PL", 28}, {"PT", 25}, {"RO", 24},
    {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"VA", 22},
};

bool HasSepaIbanLength(const std::string& compact)
{
    for (const TIbanCountry& country : SepaIbanCountries)
        if (compact.compare(0, 2, country.Code) == 0)
            return compact.size() == country.Length;
    return false;
}

}  // namespace

std::string CompactReference(const std::string& text)
{
    std::string compact;
    for (char c : text) {
        if (c == ' ')
            continue;
        compact += AsciiUpper(c);
    }
    return compact;
}

bool IsValidIban(const std::string& compact)
{
    return HasSepaIbanLength(compact) && IsDigit(compact[2]) && IsDigit(compact[3]) &&
           IsAlphanumeric(compact, 4, compact.size()) && PassesMod97(compact);
}

bool IsValidCreditorReference(const std::string& compact)
{
    return compact.size() >= 5 && compact.size() <= 25 && compact.compare(0, 2, "RF") == 0 && IsDigit(compact[2]) &&
           IsDigit(compact[3]) && IsAlphanumeric(compact, 4, compact.size()) && PassesMod97(compact);
}

bool IsWellFormedBic(const std::string& compact)
{
    if (compact.size() != 8 && compact.size() != 11)
        return false;
    for (size_t i = 0; i < 6; ++i)
        if (!IsUpperLetter(compact[i]))
            return false;
    return IsAlphanumeric(compact, 6, compact.size());
}
