// Entry points of the two syntax readers; they fill an invoice from its root element and never throw.
#pragma once

#include <pugixml.hpp>

#include "model/Invoice.h"

void ReadUblInvoice(TXInvoice& invoice, pugi::xml_node root);
void ReadCiiInvoice(TXInvoice& invoice, pugi::xml_node root);
