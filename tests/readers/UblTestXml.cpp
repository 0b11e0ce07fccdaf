/*
 * Builds UBL test documents by wrapping a body in a namespaced root, then parses the text with the
 * loader's parser and passes the root element to ReadUblInvoice.
 */
#include "UblTestXml.h"
#include "ParseAsLoader.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "model/Readers.h"

namespace {

// The root name also forms the default namespace, e.g. "Invoice" gives …:Invoice-2.
std::string Wrapped(const std::string& root, const std::string& body)
{
    return "<" + root + " xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:" + root + "-2\"" +
           " xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\"" +
           " xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">" + body + "</" + root +
           ">";
}

}  // namespace

TXInvoice ReadUblText(const std::string& xml)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = ParseAsLoader(document, xml);
    // EXPECT, not ASSERT: a parse failure is recorded, but the reader still runs and an invoice is
    // returned.
    EXPECT_TRUE(parsed) << parsed.description() << " in\n" << xml;
    TXInvoice invoice;
    ReadUblInvoice(invoice, document.document_element());
    return invoice;
}

std::string UblInvoice(const std::string& body)
{
    return Wrapped("Invoice", body);
}

std::string UblCreditNote(const std::string& body)
{
    return Wrapped("CreditNote", body);
}
