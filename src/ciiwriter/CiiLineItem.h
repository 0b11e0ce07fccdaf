// One invoice line of the written CII document with its product, prices, quantity and settlement.
#pragma once

#include "ciiwriter/XmlOut.h"
#include "model/Invoice.h"

void WriteLineItem(TXmlOut& out, const TXLine& line);
