// German number and date texts (decimal comma, thousands dot) for the PDF, the window and the command line,
// produced by our own routines so that the process locale can never change them.
#pragma once

#include <string>

#include "base/DateTime.h"

// A picture-string number format reduced to what the invoice layout needs: at least
// MinDecimals and at most MaxDecimals decimals, optional thousands grouping.
struct TNumberPattern {
    int MinDecimals = 0;
    int MaxDecimals = 0;
    bool Grouping = true;
};

// Formats Value with "," as decimal separator and "." as thousands separator, rounding
// half away from zero at the last shown digit.
std::string FormatGermanNumber(double value, const TNumberPattern& pattern);

std::string GermanAmount(double value);    // "#,##0.00"
std::string GermanQuantity(double value);  // "#,##0.####"
std::string GermanPrice(double value);     // "#,##0.00##"
std::string GermanPercent(double value);   // "0.##" followed by " %"

// "dd.mm.yyyy"; the date value 0 (no date) gives the empty string.
std::string GermanDate(TDateTime value);
