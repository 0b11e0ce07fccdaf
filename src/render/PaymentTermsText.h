// Payment terms as a person reads them: the XRechnung discount-term lines ("#SKONTO#TAGE=7#PROZENT=2.00#",
// "#VERZUG#…") become German sentences with date and amounts; free text stays as it is.
#pragma once

#include <string>

#include "base/DateTime.h"

struct TPaymentTermsContext {
    TDateTime BaseDate = 0;  // the days count from here; 0 when the invoice has no date
    double AmountDue = 0;    // the base of a discount that names no BASISBETRAG
    std::string Currency;
};

// One line per term. A line whose codes cannot be read completely is returned unchanged.
std::string PaymentTermsText(const std::string& terms, const TPaymentTermsContext& context);
