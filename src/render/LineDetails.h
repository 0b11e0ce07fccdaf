// The small muted lines under an invoice line's name that make its further fields visible:
// identifiers, period, references, attributes, classification, gross price, allowances and charges, note.
#pragma once

#include <string>
#include <vector>

#include "model/Invoice.h"

std::vector<std::string> LineDetails(const TXLine& line);
