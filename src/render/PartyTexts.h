// Short texts about parties and prices that several blocks print: identifiers with their scheme in
// words, the payment means without repeating itself, and the quantity a price refers to.
#pragma once

#include <string>
#include <vector>

#include "model/Invoice.h"

// "4000001123452 (GLN)", "04011000-12345-03 (Leitweg-ID)"; an unknown scheme keeps its code, none
// gives the identifier alone.
std::string IdentifierWithScheme(const std::string& id, const std::string& scheme);

// Every identifier of a party that the address does not show: the scheme-bearing one, the others
// (supplier or customer numbers), and the register number with its scheme.
std::vector<std::string> PartyIdentifiers(const TXParty& party);

// The payment means name, followed by the source's own text unless that only repeats the name
// ("SEPA-Überweisung" and "Zahlung per SEPA Überweisung.").
std::string PaymentMeansLine(const std::string& code, const std::string& text);

// What a line's prices refer to: "je 100 Stk" with a base quantity, else "je Stk".
std::string PriceBasisText(const TXLine& line);
