// A second, strict reading of an invoice file that catches what the DOM parser lets pass: every
// rule of well-formed XML 1.0 and of XML namespaces (a bare "&", character references to code
// points XML forbids, undeclared prefixes, text outside the root element).
#pragma once

#include <string>

#include "base/Bytes.h"

struct TXmlStrictProblem {
    enum class TKind { None, NoElement, NotXml };
    TKind Kind = TKind::None;
    std::string Text;  // German, ending in "(Zeile L, Spalte C)"; empty for None and NoElement
};

// Entity declarations and references to entities that are not read are refused as well: the
// loader never expands them, so a document that relies on them cannot be read as written.
TXmlStrictProblem CheckXmlStrictly(const TBytes& raw);
