// Small invoices written for the renderer tests: a plain one-line invoice that each test
// changes in the one respect it is about.
#pragma once

#include <string>

#include "model/Invoice.h"

// A German seller and buyer, one standard-rated line, matching totals, issue and due date.
TXInvoice SampleInvoice();

// A line with the given name, 1 piece at 10,00, 19 % VAT.
TXLine SampleLine(const std::string& id, const std::string& name);

// The font family every renderer test uses (installed with fonts-liberation2).
inline const char* const kTestFont = "Liberation Sans";
