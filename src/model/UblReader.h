// The building blocks of the UBL 2.1 reader: a party, a postal address and an allowance or
// charge, each read from its UBL element. Like the whole reader they never throw.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "model/Invoice.h"

// Fills party from a cac:Party-like element (nothing happens when the element is absent).
// An identifier with the scheme "SEPA" is the creditor identifier of SEPA direct debit
// (BT-90), not a party identifier: it goes to sepaId instead of the party.
void ReadUblParty(pugi::xml_node node, TXParty& party, std::string& sepaId);

// Fills address from a PostalAddress-like element (nothing happens when the element is absent).
void ReadUblAddress(pugi::xml_node node, TXAddress& address);

// One AllowanceCharge element, document or line level.
TXAllowCharge ReadUblAllowCharge(pugi::xml_node node);
