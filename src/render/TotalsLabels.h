// Labels of the totals column that must never be cut: a VAT breakdown row names category, rate and
// taxable base (§ 14 (4) no. 8 UStG); a document-level allowance or charge names its reason, its
// percentage with the base it applies to, and its VAT category and rate.
#pragma once

#include <string>

#include "model/Invoice.h"

// The German name of a VAT category, starting upper-case ("Steuerbefreit").
std::string VatCategoryLabel(const std::string& category);

// "Umsatzsteuer 19 % auf 100,00", "Steuerbefreit 0 % auf 50,00", "Nicht steuerbar auf 20,00".
std::string VatRowLabel(const TXVat& vat);

// "abzgl. Rabatt 3 % von 1.000,00 (USt. 19 %)"; a percentage the reason already states is not repeated.
std::string AllowChargeLabel(const TXAllowCharge& ac);
