// Invoices built in code for the CII writer's golden files and schema checks.
#pragma once

#include "model/Invoice.h"

// Every field the writer maps holds a value, with markup characters, umlauts, several
// accounts, two preceding invoices, payee, tax representative and attachments; its sums
// agree, so the written document is a valid EN 16931 invoice.
TXInvoice FullCiiFixture();

// Only an invoice number: shows the defaults and what an empty model becomes.
TXInvoice MinimalCiiFixture();
