// German display names of the codes an invoice carries (document types, payment means,
// VAT categories, allowance and charge reasons, units, countries, identifier schemes).
#pragma once

#include <string>

std::string DocTypeName(const std::string& code);
// True when DocTypeName knows the code, so its "Rechnung" is not merely the fallback.
bool IsNamedDocType(const std::string& code);
// A German word for an identifier scheme ("E-Mail" for EM, "Leitweg-ID" for 0204), or the empty
// string for a scheme the list does not know.
std::string IdentifierSchemeName(const std::string& code);
std::string PaymentMeansName(const std::string& code);
std::string VatCategoryName(const std::string& code);
// Looks the code up among the charge reasons (UNTDID 7161) when isCharge is true, else among
// the allowance reasons (UNTDID 5189).
std::string AllowanceReasonName(const std::string& code, bool isCharge);
std::string UnitCodeName(const std::string& code);
std::string CountryName(const std::string& code);
