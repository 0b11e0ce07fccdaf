// The bound on amounts, quantities and rates that the program can show to the cent: a larger
// number (1E70 in an amount field) is refused when the invoice is loaded, so that no total is
// ever printed as zero or rounded into a different amount.
#pragma once

#include <string>

#include "model/Invoice.h"

// Twelve digits before the decimal point, far above any real invoice and well inside the range
// in which a double still holds every cent.
inline constexpr double MaxInvoiceNumber = 1e12;

// The business term and the value of the first number whose magnitude reaches MaxInvoiceNumber
// (or that is not finite), as "BT-115 (1e+70)"; empty when every number is in range.
std::string FirstNumberOutOfRange(const TXInvoice& inv);
