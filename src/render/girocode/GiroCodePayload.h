// The text of the payment QR code ("GiroCode") of an invoice: a SEPA credit transfer in the
// European Payments Council's format "BCD", version 002, UTF-8. Invoices that cannot be paid
// that way get no text, and the reason why for the debug log.
#pragma once

#include <string>

#include "model/Invoice.h"

// Limits of the format: the whole text, the beneficiary name, the unstructured remittance.
inline constexpr size_t kGiroCodeMaxBytes = 331;
inline constexpr size_t kGiroCodeMaxName = 70;
inline constexpr size_t kGiroCodeMaxRemittance = 140;

struct TGiroCodePayload {
    std::string Text;    // the lines joined with LF; empty when the invoice gets no code
    std::string Reason;  // why there is no code (or a note on a left-out BIC); empty otherwise
};

// A code for a SEPA transfer (means 58, or 30/42) in EUR of 0,01 to 999.999.999,99 to the first
// account, whose IBAN must pass its check. Name and remittance text are shortened to fit;
// IBAN and amount never are.
TGiroCodePayload BuildGiroCodePayload(const TXInvoice& inv);
