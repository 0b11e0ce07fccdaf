// German display names of the codes an invoice carries (document types, payment means,
// VAT categories, allowance and charge reasons, units, countries).
#pragma once

#include <string>

std::string DocTypeName(const std::string& code);
std::string PaymentMeansName(const std::string& code);
std::string VatCategoryName(const std::string& code);
// Looks the code up among the charge reasons (UNTDID 7161) when isCharge is true, else among
// the allowance reasons (UNTDID 5189).
std::string AllowanceReasonName(const std::string& code, bool isCharge);
std::string UnitCodeName(const std::string& code);
std::string CountryName(const std::string& code);
