// Compares the models read from a UBL invoice and its CII twin field by field, with a named
// list of the differences that are explained (by the readers' mappings or by the twins' data).
#pragma once

#include <map>
#include <string>

#include "model/Invoice.h"

struct TDifference;

struct TTwinException {
    const char* Twins;   // regular expression over the UBL twin's path below xml/ubl
    const char* Fields;  // fields without indices, separated by blanks; "*." stands for any record
    bool (*Explains)(const TDifference&);
    const char* Reason;
};

struct TTwinStats {
    int FieldsCompared = 0;
    std::map<const TTwinException*, int> Explained;
};

// Every field that differs and no exception explains is reported as a test failure naming the
// field and both values. Fields empty in both models are not counted.
void CompareTwins(const std::string& twinName, const TXInvoice& ubl, const TXInvoice& cii, TTwinStats& stats);

// Prints the totals and how often each exception explained a difference.
void PrintTwinStats(std::size_t twins, const TTwinStats& stats);
