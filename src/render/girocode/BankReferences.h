// Checks of the identifiers a credit transfer carries: the IBAN (ISO 13616), the creditor
// reference (ISO 11649, "RF…") and the form of a BIC (ISO 9362). All take the printed form,
// with blanks and in any letter case, and work on the compact upper-case form.
#pragma once

#include <string>

// Blanks removed and ASCII letters in upper case ("de89 3704…" → "DE893704…").
std::string CompactReference(const std::string& text);

// An IBAN of a country of the SEPA area with that country's length, letters and digits only,
// passing the ISO 7064 mod 97-10 check. Other countries' IBANs cannot receive a SEPA transfer.
bool IsValidIban(const std::string& compact);

// "RF", two check digits and 1 to 21 letters or digits, passing the same mod 97-10 check.
bool IsValidCreditorReference(const std::string& compact);

// Eight or eleven characters: four letters (institution), two letters (country), two letters or
// digits (location), optionally three letters or digits (branch). The form only; no directory look-up.
bool IsWellFormedBic(const std::string& compact);
