// The label and figure of the highlighted amount-due box. Document type and sign decide together
// who pays whom, so the label never contradicts the printed figure.
#pragma once

#include <string>

#include "model/Invoice.h"

struct TAmountDueBox {
    std::string Label;
    double Amount = 0;  // never negative: the label carries the direction
};

TAmountDueBox AmountDueBox(const TXInvoice& invoice);
