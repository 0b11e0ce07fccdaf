// Malformed values never stop the UBL reader: what does not parse becomes 0 or empty.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "ParseAsLoader.h"
#include "ReadTextFile.h"
#include "SharedPaths.h"
#include "UblTestXml.h"
#include "model/Readers.h"

namespace {

// Read is a plain function pointer that the captureless lambdas in the table convert to. It picks
// the one value that the malformed Body must have left at 0.
struct MalformedCase {
    const char* Name;
    const char* Body;
    double (*Read)(const TXInvoice&);
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const MalformedCase& c)
{
    return out << testing::PrintToString(c.Name);
}

class UblMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(UblMalformed, BecomesZero)
{
    const MalformedCase& c = GetParam();
    TXInvoice invoice;
    // The body follows an ID so the document is otherwise plausible. If the reader throws, the
    // test fails, and the check below still runs on the default invoice.
    EXPECT_NO_THROW(invoice = ReadUblText(UblInvoice(std::string("<cbc:ID>1</cbc:ID>") + c.Body)));
    // Dates are compared with 0 in the same way, so a date that does not parse must stay at its
    // empty value.
    EXPECT_EQ(c.Read(invoice), 0);
}

const char* const kLine = "<cac:InvoiceLine><cbc:ID>1</cbc:ID>";

// The cases cover a decimal comma, digit grouping, a trailing currency code, a day-first date, 29
// February in the non-leap year 2023, a seven-digit date, a comma quantity, text before a price
// and a percent sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, UblMalformed,
    testing::Values(
        MalformedCase{"DecimalComma",
                      "<cac:LegalMonetaryTotal><cbc:PayableAmount>12,50</cbc:PayableAmount></cac:LegalMonetaryTotal>",
                      [](const TXInvoice& i) { return i.DuePayable; }},
        MalformedCase{"DigitGrouping",
                      "<cac:LegalMonetaryTotal><cbc:TaxInclusiveAmount>1,234.50</cbc:TaxInclusiveAmount></"
                      "cac:LegalMonetaryTotal>",
                      [](const TXInvoice& i) { return i.GrandTotal; }},
        MalformedCase{"CurrencySymbol", "<cac:TaxTotal><cbc:TaxAmount>19.00 EUR</cbc:TaxAmount></cac:TaxTotal>",
                      [](const TXInvoice& i) { return i.TaxTotal; }},
        MalformedCase{"GermanDate", "<cbc:IssueDate>15.03.2024</cbc:IssueDate>",
                      [](const TXInvoice& i) { return i.IssueDate; }},
        MalformedCase{"ImpossibleDate", "<cbc:DueDate>2023-02-29</cbc:DueDate>",
                      [](const TXInvoice& i) { return i.DueDate; }},
        MalformedCase{"ShortDate", "<cac:InvoicePeriod><cbc:StartDate>2024315</cbc:StartDate></cac:InvoicePeriod>",
                      [](const TXInvoice& i) { return i.PeriodStart; }},
        MalformedCase{"QuantityWithComma",
                      "<cac:InvoiceLine><cbc:ID>1</cbc:ID><cbc:InvoicedQuantity "
                      "unitCode=\"C62\">1,5</cbc:InvoicedQuantity></cac:InvoiceLine>",
                      [](const TXInvoice& i) { return i.Lines.at(0).Quantity; }},
        MalformedCase{"PriceWithText",
                      "<cac:InvoiceLine><cbc:ID>1</cbc:ID><cac:Price><cbc:PriceAmount>ca. "
                      "10</cbc:PriceAmount></cac:Price></cac:InvoiceLine>",
                      [](const TXInvoice& i) { return i.Lines.at(0).NetPrice; }},
        MalformedCase{
            "PercentWithSign",
            "<cac:AllowanceCharge><cbc:MultiplierFactorNumeric>10%</cbc:MultiplierFactorNumeric></cac:AllowanceCharge>",
            [](const TXInvoice& i) { return i.AllowCharges.at(0).Percent; }}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.Name); });

// HasRate follows the presence of the Percent element, not whether its text parses. So "19,0"
// gives a given rate of 0.
TEST(UblMalformedValues, AGivenButUnparsableRateStillCountsAsGiven)
{
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
        <cac:TaxTotal><cac:TaxSubtotal><cac:TaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19,0</cbc:Percent></cac:TaxCategory></cac:TaxSubtotal></cac:TaxTotal>
    )"));
    ASSERT_EQ(invoice.Vats.size(), 1u);
    EXPECT_TRUE(invoice.Vats[0].HasRate);
    EXPECT_EQ(invoice.Vats[0].Rate, 0);
}

TEST(UblMalformedValues, BrokenBase64GivesAnAttachmentWithoutData)
{
    // The four values are broken in structure: a length that is not a multiple of four, a
    // character outside the Base64 alphabet, nothing but invalid characters, and a trailing
    // invalid character.
    for (const char* base64 : {"SGFsbG8gV2VsdA=", "SGFsbG8*V2VsdA==", "###", "SGFsbG8gV2VsdA==!"}) {
        std::string text = base64;
        TXInvoice invoice;
        EXPECT_NO_THROW(
            invoice = ReadUblText(UblInvoice(
                "<cac:AdditionalDocumentReference><cbc:ID>A</cbc:ID><cac:Attachment>"
                "<cbc:EmbeddedDocumentBinaryObject mimeCode=\"text/plain\" filename=\"a.txt\">" +
                text + "</cbc:EmbeddedDocumentBinaryObject></cac:Attachment></cac:AdditionalDocumentReference>")));
        ASSERT_EQ(invoice.Attachments.size(), 1u) << base64;
        // The attachment itself survives with its attributes, and only the decoded data is empty.
        EXPECT_TRUE(invoice.Attachments[0].Data.empty()) << base64;
        EXPECT_EQ(invoice.Attachments[0].FileName, "a.txt");
    }
}

TEST(UblMalformedValues, ElementsInUnexpectedShapeLeaveTheModelEmpty)
{
    // Values given as attributes, containers given as text, and an empty root: nothing matches.
    TXInvoice invoice;
    EXPECT_NO_THROW(invoice = ReadUblText(UblInvoice(R"(
        <cac:AccountingSupplierParty>Muster GmbH</cac:AccountingSupplierParty>
        <cac:LegalMonetaryTotal PayableAmount="10"/>
        <cac:TaxTotal/>
        <cac:PaymentMeans/>
        <cac:InvoiceLine/>
        <cac:Delivery/>
    )")));
    EXPECT_TRUE(PartyIsEmpty(invoice.Seller));
    EXPECT_EQ(invoice.DuePayable, 0);
    EXPECT_EQ(invoice.TaxTotal, 0);
    EXPECT_TRUE(invoice.Vats.empty());
    EXPECT_TRUE(invoice.Accounts.empty());
    EXPECT_EQ(invoice.PaymentMeansCode, "");
    // An empty InvoiceLine element still makes a line, with an empty Id.
    ASSERT_EQ(invoice.Lines.size(), 1u);
    EXPECT_EQ(invoice.Lines[0].Id, "");
    EXPECT_EQ(invoice.DeliveryDate, 0);

    TXInvoice fromNothing;
    // A default-constructed pugi::xml_node is a null node. Reading from it must neither throw nor
    // set anything.
    EXPECT_NO_THROW(ReadUblInvoice(fromNothing, pugi::xml_node()));
    EXPECT_EQ(fromNothing.Number, "");
    EXPECT_TRUE(fromNothing.Lines.empty());
}

// Depth-first, this overwrites every text and CDATA node below node and leaves element names and
// attributes untouched. So unitCode, schemeID, mimeCode and filename keep their fixture values.
void ReplaceAllText(pugi::xml_node node, const char* text)
{
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            child.set_value(text);
        ReplaceAllText(child, text);
    }
}

// Every value of a full invoice replaced by a decimal-comma number, which is neither a number,
// nor a date, nor Base64: the reader still reads the structure, and every number and date is 0.
TEST(UblMalformedValues, AFullInvoiceWithOnlyUnparsableValuesReadsAsZeros)
{
    pugi::xml_document document;
    // The ASSERT stops the test if the fixture cannot be parsed, since every later check would be
    // meaningless.
    ASSERT_TRUE(ParseAsLoader(
        document, ReadTextFile(testpaths::sourceDir() / "tests" / "fixtures" / "ublreader" / "xrechnung-invoice.xml")));
    // The document node itself is passed, so the walk starts above the root element and reaches
    // every text in the file.
    ReplaceAllText(document, "1,5");

    TXInvoice invoice;
    EXPECT_NO_THROW(ReadUblInvoice(invoice, document.document_element()));
    EXPECT_EQ(invoice.Number, "1,5");
    EXPECT_EQ(invoice.IssueDate, 0);
    EXPECT_EQ(invoice.PeriodStart, 0);
    EXPECT_EQ(invoice.DeliveryDate, 0);
    EXPECT_EQ(invoice.LineTotal, 0);
    EXPECT_EQ(invoice.TaxTotal, 0);
    EXPECT_EQ(invoice.DuePayable, 0);
    // The fixture's one tax subtotal is still read. Its Percent element is present, so HasRate
    // stays true while the rate is 0.
    ASSERT_EQ(invoice.Vats.size(), 1u);
    EXPECT_TRUE(invoice.Vats[0].HasRate);
    EXPECT_EQ(invoice.Vats[0].Rate, 0);
    EXPECT_EQ(invoice.Vats[0].Basis, 0);
    ASSERT_EQ(invoice.Lines.size(), 2u);
    for (const TXLine& line : invoice.Lines) {
        EXPECT_EQ(line.Quantity, 0);
        EXPECT_EQ(line.NetPrice, 0);
        EXPECT_EQ(line.LineTotal, 0);
        EXPECT_EQ(line.VatRate, 0);
    }
    EXPECT_EQ(invoice.Lines[1].GrossPrice, 0);
    // BaseAmount is still present, so HasGross stays true even though its value became 0.
    EXPECT_TRUE(invoice.Lines[1].HasGross);
    // The object reference lost its type code 130, so it is a supporting document now.
    ASSERT_EQ(invoice.Attachments.size(), 3u);
    EXPECT_EQ(invoice.ObjectRef, "");
    for (const TXAttachment& attachment : invoice.Attachments)
        EXPECT_TRUE(attachment.Data.empty());
    // The ChargeIndicator text is now "1,5" instead of true, so the single document-level
    // allowance charge reads as an allowance.
    EXPECT_EQ(invoice.AllowCharges.size(), 1u);
    EXPECT_FALSE(invoice.AllowCharges[0].IsCharge);
}

}  // namespace
