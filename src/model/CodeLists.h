// German display names of the codes an invoice carries (document types, payment means,
// VAT categories, allowance and charge reasons, units, countries).
#pragma once

#include <string>

std::string DocTypeName(const std::string& code);
std::string PaymentMeansName(const std::string& code);
std::string VatCategoryName(const std::string& code);
std::string AllowanceReasonName(const std::string& code);
std::string UnitCodeName(const std::string& code);
std::string CountryName(const std::string& code);
