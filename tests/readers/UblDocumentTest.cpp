// Document-level mapping of the UBL reader: header, references, supporting documents.
#include <gtest/gtest.h>

#include "UblTestXml.h"

namespace {

// Name labels the generated test; CreditNote picks the root element that wraps Body; Expected is
// the type code the reader must produce.
struct TypeCodeCase {
    const char* Name;
    bool CreditNote;
    const char* Body;
    const char* Expected;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const TypeCodeCase& c)
{
    // PrintToString prints the name as a quoted string rather than the struct's raw fields.
    return out << testing::PrintToString(c.Name);
}

class UblTypeCode : public testing::TestWithParam<TypeCodeCase> {};

TEST_P(UblTypeCode, ComesFromTheRootsOwnElementOrItsDefault)
{
    const TypeCodeCase& c = GetParam();
    // Body is placed inside an Invoice or a CreditNote root, so the same element can be tested
    // under both roots.
    TXInvoice invoice = ReadUblText(c.CreditNote ? UblCreditNote(c.Body) : UblInvoice(c.Body));
    EXPECT_EQ(invoice.TypeCode, c.Expected);
}

// The name generator turns each Name into the test's suffix, so every Name must stay unique and
// consist only of letters, digits or underscores. The cases show that each root reads only its own
// type code element, that values are trimmed (" 261 " becomes "261"), and that a missing or blank
// code falls back to 380 for invoices and 381 for credit notes.
INSTANTIATE_TEST_SUITE_P(
    Cases, UblTypeCode,
    testing::Values(
        TypeCodeCase{"InvoiceWithoutCode", false, "<cbc:ID>1</cbc:ID>", "380"},
        TypeCodeCase{"CreditNoteWithoutCode", true, "<cbc:ID>1</cbc:ID>", "381"},
        TypeCodeCase{"InvoiceCarrying381", false, "<cbc:InvoiceTypeCode>381</cbc:InvoiceTypeCode>", "381"},
        TypeCodeCase{"CreditNoteCode", true, "<cbc:CreditNoteTypeCode> 261 </cbc:CreditNoteTypeCode>", "261"},
        TypeCodeCase{"InvoiceIgnoresCreditNoteCode", false, "<cbc:CreditNoteTypeCode>381</cbc:CreditNoteTypeCode>",
                     "380"},
        TypeCodeCase{"CreditNoteIgnoresInvoiceCode", true, "<cbc:InvoiceTypeCode>326</cbc:InvoiceTypeCode>", "381"},
        TypeCodeCase{"BlankCodeMeansDefault", false, "<cbc:InvoiceTypeCode>  </cbc:InvoiceTypeCode>", "380"}),
    [](const testing::TestParamInfo<TypeCodeCase>& info) { return std::string(info.param.Name); });

TEST(UblDocument, ReadsHeaderFieldsTrimmedAndFirstWins)
{
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
        <cbc:CustomizationID> urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0 </cbc:CustomizationID>
        <cbc:ProfileID>urn:fdc:peppol.eu:2017:poacc:billing:01:1.0</cbc:ProfileID>
        <cbc:ID>
          RE-2024-001
        </cbc:ID>
        <cbc:ID>second id is ignored</cbc:ID>
        <cbc:IssueDate>2024-03-15</cbc:IssueDate>
        <cbc:DueDate>2024-04-14</cbc:DueDate>
        <cbc:Note>#ADU#First note</cbc:Note>
        <cbc:Note>   </cbc:Note>
        <cbc:Note>Second <!-- comment --> note</cbc:Note>
        <cbc:TaxPointDate>2024-03-01</cbc:TaxPointDate>
        <cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>
        <cbc:TaxCurrencyCode>USD</cbc:TaxCurrencyCode>
        <cbc:AccountingCost>4711-KST</cbc:AccountingCost>
        <cbc:BuyerReference>04011000-12345-34</cbc:BuyerReference>
        <cac:InvoicePeriod><cbc:StartDate>2024-02-01</cbc:StartDate><cbc:EndDate>2024-02-29</cbc:EndDate></cac:InvoicePeriod>
    )"));
    EXPECT_EQ(invoice.Syntax, TXSyntax::sxUBL);
    EXPECT_EQ(invoice.CustomizationId, "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0");
    EXPECT_EQ(invoice.ProcessId, "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0");
    // The ID is trimmed across its line breaks and indentation, and the second cbc:ID is ignored.
    EXPECT_EQ(invoice.Number, "RE-2024-001");
    EXPECT_EQ(invoice.IssueDate, EncodeDate(2024, 3, 15));
    EXPECT_EQ(invoice.DueDate, EncodeDate(2024, 4, 14));
    // The blank note is dropped, and removing the comment leaves both surrounding spaces, hence
    // two spaces. The "#ADU#" prefix is kept in the text, which is what the twin comparison's
    // subject-code exception strips.
    EXPECT_EQ(invoice.Notes, (std::vector<std::string>{"#ADU#First note", "Second  note"}));
    EXPECT_EQ(invoice.TaxPointDate, EncodeDate(2024, 3, 1));
    EXPECT_EQ(invoice.Currency, "EUR");
    EXPECT_EQ(invoice.TaxCurrency, "USD");
    EXPECT_EQ(invoice.AccountingRef, "4711-KST");
    EXPECT_EQ(invoice.BuyerReference, "04011000-12345-34");
    EXPECT_EQ(invoice.PeriodStart, EncodeDate(2024, 2, 1));
    EXPECT_EQ(invoice.PeriodEnd, EncodeDate(2024, 2, 29));
    // No element in this document sets it, so false is the value the reader leaves by default.
    EXPECT_FALSE(invoice.PartialAsInvoice);
}

TEST(UblDocument, ReadsReferencesAndKeepsOnlyPrecedingInvoicesWithNumber)
{
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
        <cac:OrderReference><cbc:ID>PO-77</cbc:ID><cbc:SalesOrderID>SO-12</cbc:SalesOrderID></cac:OrderReference>
        <cac:BillingReference><cac:InvoiceDocumentReference>
          <cbc:ID>RE-2023-9</cbc:ID><cbc:IssueDate>2023-12-20</cbc:IssueDate>
        </cac:InvoiceDocumentReference></cac:BillingReference>
        <cac:BillingReference><cac:InvoiceDocumentReference>
          <cbc:IssueDate>2023-12-21</cbc:IssueDate>
        </cac:InvoiceDocumentReference></cac:BillingReference>
        <cac:BillingReference><cac:InvoiceDocumentReference><cbc:ID>RE-2023-10</cbc:ID></cac:InvoiceDocumentReference></cac:BillingReference>
        <cac:DespatchDocumentReference><cbc:ID>DA-1</cbc:ID></cac:DespatchDocumentReference>
        <cac:ReceiptDocumentReference><cbc:ID>RA-2</cbc:ID></cac:ReceiptDocumentReference>
        <cac:OriginatorDocumentReference><cbc:ID>LOT-3</cbc:ID></cac:OriginatorDocumentReference>
        <cac:ContractDocumentReference><cbc:ID>CT-4</cbc:ID></cac:ContractDocumentReference>
        <cac:ProjectReference><cbc:ID>PR-5</cbc:ID></cac:ProjectReference>
    )"));
    EXPECT_EQ(invoice.OrderRef, "PO-77");
    EXPECT_EQ(invoice.SalesOrderRef, "SO-12");
    // The second billing reference has a date but no ID, so only two of the three survive.
    ASSERT_EQ(invoice.Preceding.size(), 2u);
    EXPECT_EQ(invoice.Preceding[0].Number, "RE-2023-9");
    EXPECT_EQ(invoice.Preceding[0].Date, EncodeDate(2023, 12, 20));
    EXPECT_EQ(invoice.Preceding[1].Number, "RE-2023-10");
    // A preceding invoice without an issue date keeps date 0.
    EXPECT_EQ(invoice.Preceding[1].Date, 0);
    EXPECT_EQ(invoice.DespatchAdviceRef, "DA-1");
    EXPECT_EQ(invoice.ReceivingAdviceRef, "RA-2");
    EXPECT_EQ(invoice.TenderRef, "LOT-3");
    EXPECT_EQ(invoice.ContractRef, "CT-4");
    EXPECT_EQ(invoice.ProjectRef, "PR-5");
    // ProjectReference fills only ProjectRef; the UBL reader leaves the project name empty.
    EXPECT_EQ(invoice.ProjectName, "");
}

TEST(UblDocument, ObjectReferenceIsNeverAnAttachmentAndTheLastOneWins)
{
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
        <cac:AdditionalDocumentReference><cbc:ID schemeID="AAA">OBJ-1</cbc:ID><cbc:DocumentTypeCode>130</cbc:DocumentTypeCode></cac:AdditionalDocumentReference>
        <cac:AdditionalDocumentReference><cbc:ID>Lieferschein</cbc:ID></cac:AdditionalDocumentReference>
        <cac:AdditionalDocumentReference><cbc:ID schemeID="ABT">OBJ-2</cbc:ID><cbc:DocumentTypeCode>130</cbc:DocumentTypeCode></cac:AdditionalDocumentReference>
        <cac:AdditionalDocumentReference><cbc:ID>OBJ-3</cbc:ID><cbc:DocumentTypeCode>130 </cbc:DocumentTypeCode></cac:AdditionalDocumentReference>
    )"));
    // The type code is trimmed like every text, so "130 " is an object reference too.
    EXPECT_EQ(invoice.ObjectRef, "OBJ-3");
    // The scheme comes from the same element as the reference that wins: OBJ-3 has no schemeID, so
    // OBJ-2's "ABT" is not kept.
    EXPECT_EQ(invoice.ObjectScheme, "");
    // Every reference with type code 130 is consumed as an object reference, so only the one
    // without a type code remains an attachment.
    ASSERT_EQ(invoice.Attachments.size(), 1u);
    EXPECT_EQ(invoice.Attachments[0].Id, "Lieferschein");
    // No default type code is supplied when the element is absent.
    EXPECT_EQ(invoice.Attachments[0].TypeCode, "");
    EXPECT_TRUE(invoice.Attachments[0].Data.empty());
}

TEST(UblDocument, SupportingDocumentsKeepReferenceAndDecodedContent)
{
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
        <cac:AdditionalDocumentReference>
          <cbc:ID>Zeitnachweis</cbc:ID>
          <cbc:DocumentTypeCode>916</cbc:DocumentTypeCode>
          <cbc:DocumentDescription>Stunden März</cbc:DocumentDescription>
          <cac:Attachment><cac:ExternalReference><cbc:URI>https://example.org/z.pdf</cbc:URI></cac:ExternalReference></cac:Attachment>
        </cac:AdditionalDocumentReference>
        <cac:AdditionalDocumentReference>
          <cbc:ID>Anlage</cbc:ID>
          <cac:Attachment>
            <cbc:EmbeddedDocumentBinaryObject mimeCode="text/plain" filename="hallo.txt">SGFsbG8gV2VsdA==</cbc:EmbeddedDocumentBinaryObject>
          </cac:Attachment>
        </cac:AdditionalDocumentReference>
    )"));
    ASSERT_EQ(invoice.Attachments.size(), 2u);
    const TXAttachment& linked = invoice.Attachments[0];
    EXPECT_EQ(linked.Id, "Zeitnachweis");
    EXPECT_EQ(linked.TypeCode, "916");
    EXPECT_EQ(linked.Description, "Stunden März");
    EXPECT_EQ(linked.Uri, "https://example.org/z.pdf");
    // A reference that only links elsewhere gets no MIME type and no data.
    EXPECT_EQ(linked.MimeType, "");
    EXPECT_TRUE(linked.Data.empty());

    const TXAttachment& embedded = invoice.Attachments[1];
    EXPECT_EQ(embedded.MimeType, "text/plain");
    EXPECT_EQ(embedded.FileName, "hallo.txt");
    // The Base64 element content is decoded to bytes; mimeCode and filename come from its
    // attributes.
    EXPECT_EQ(std::string(embedded.Data.begin(), embedded.Data.end()), "Hallo Welt");
}

// Base64 in XML is usually wrapped at 76 characters, with CR LF and indentation between the lines.
TEST(UblDocument, Base64BrokenIntoLinesDecodesLikeTheUnbrokenText)
{
    // i * 7 % 256 over 300 bytes yields many different byte values, including 0 and values above
    // 127. Since 300 is divisible by 3, the encoding has no '=' padding and is 400 characters
    // long.
    std::string payload;
    for (int i = 0; i < 300; ++i)
        payload += static_cast<char>(i * 7 % 256);
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    for (std::size_t i = 0; i < payload.size(); i += 3) {
        // Packs up to three bytes into a 24-bit value, high byte first; missing bytes stay zero.
        unsigned chunk = static_cast<unsigned char>(payload[i]) << 16;
        if (i + 1 < payload.size())
            chunk |= static_cast<unsigned char>(payload[i + 1]) << 8;
        if (i + 2 < payload.size())
            chunk |= static_cast<unsigned char>(payload[i + 2]);
        // Emits four 6-bit groups from the high end, with '=' standing in for groups past the end
        // of the input.
        encoded += alphabet[(chunk >> 18) & 63];
        encoded += alphabet[(chunk >> 12) & 63];
        encoded += i + 1 < payload.size() ? alphabet[(chunk >> 6) & 63] : '=';
        encoded += i + 2 < payload.size() ? alphabet[chunk & 63] : '=';
    }
    std::string wrapped;
    // Every 76-character line, including the last, is followed by CR LF, a tab and four spaces, so
    // trailing whitespace is tested as well.
    for (std::size_t i = 0; i < encoded.size(); i += 76)
        wrapped += encoded.substr(i, 76) + "\r\n\t    ";
    // 400 characters give six lines, so several interior breaks are exercised.
    ASSERT_GT(encoded.size(), 76u * 4);

    auto document = [](const std::string& base64) {
        return UblInvoice(
            "<cac:AdditionalDocumentReference><cbc:ID>A</cbc:ID><cac:Attachment>"
            "<cbc:EmbeddedDocumentBinaryObject mimeCode=\"application/octet-stream\" filename=\"a.bin\">" +
            base64 + "</cbc:EmbeddedDocumentBinaryObject></cac:Attachment></cac:AdditionalDocumentReference>");
    };
    TXInvoice unbroken = ReadUblText(document(encoded));
    TXInvoice broken = ReadUblText(document(wrapped));
    ASSERT_EQ(unbroken.Attachments.size(), 1u);
    ASSERT_EQ(broken.Attachments.size(), 1u);
    // The unbroken text is checked against the payload first, so the comparison that follows
    // cannot pass merely because both decodes fail in the same way.
    EXPECT_EQ(unbroken.Attachments[0].Data, TBytes(payload.begin(), payload.end()));
    EXPECT_EQ(broken.Attachments[0].Data, unbroken.Attachments[0].Data);
}

TEST(UblDocument, ReadsOnlyTheFirstDeliveryWithLocationAndAddress)
{
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
        <cac:Delivery>
          <cbc:ActualDeliveryDate>2024-03-10</cbc:ActualDeliveryDate>
          <cac:DeliveryLocation>
            <cbc:ID schemeID="0088">4000001123452</cbc:ID>
            <cac:Address>
              <cbc:StreetName>Lagerweg 1</cbc:StreetName>
              <cbc:CityName>Hamburg</cbc:CityName>
              <cbc:PostalZone>20095</cbc:PostalZone>
              <cac:Country><cbc:IdentificationCode>DE</cbc:IdentificationCode></cac:Country>
            </cac:Address>
          </cac:DeliveryLocation>
          <cac:DeliveryParty><cac:PartyName><cbc:Name>Warenannahme Nord</cbc:Name></cac:PartyName></cac:DeliveryParty>
        </cac:Delivery>
        <cac:Delivery><cbc:ActualDeliveryDate>2024-03-11</cbc:ActualDeliveryDate></cac:Delivery>
    )"));
    // The date comes from the first Delivery; the second one's date is ignored.
    EXPECT_EQ(invoice.DeliveryDate, EncodeDate(2024, 3, 10));
    EXPECT_EQ(invoice.DeliveryLocationId, "4000001123452");
    EXPECT_EQ(invoice.DeliveryLocationScheme, "0088");
    EXPECT_EQ(invoice.DeliveryAddress.Line1, "Lagerweg 1");
    EXPECT_EQ(invoice.DeliveryAddress.City, "Hamburg");
    EXPECT_EQ(invoice.DeliveryAddress.Zip, "20095");
    EXPECT_EQ(invoice.DeliveryAddress.Country, "DE");
    // The delivery name comes from the DeliveryParty's PartyName.
    EXPECT_EQ(invoice.DeliveryName, "Warenannahme Nord");
}

// The two ChargeIndicator values "false" and "TRUE" show that the indicator is read regardless of
// letter case.
TEST(UblDocument, ReadsDocumentAllowancesAndChargesInOrder)
{
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
        <cac:AllowanceCharge>
          <cbc:ChargeIndicator>false</cbc:ChargeIndicator>
          <cbc:AllowanceChargeReasonCode>95</cbc:AllowanceChargeReasonCode>
          <cbc:AllowanceChargeReason>Rabatt</cbc:AllowanceChargeReason>
          <cbc:MultiplierFactorNumeric>0</cbc:MultiplierFactorNumeric>
          <cbc:Amount currencyID="EUR">0</cbc:Amount>
          <cbc:BaseAmount currencyID="EUR">200.00</cbc:BaseAmount>
          <cac:TaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent></cac:TaxCategory>
        </cac:AllowanceCharge>
        <cac:AllowanceCharge>
          <cbc:ChargeIndicator>TRUE</cbc:ChargeIndicator>
          <cbc:AllowanceChargeReasonCode>FC</cbc:AllowanceChargeReasonCode>
          <cbc:Amount currencyID="EUR">4.90</cbc:Amount>
          <cac:TaxCategory><cbc:ID>E</cbc:ID></cac:TaxCategory>
        </cac:AllowanceCharge>
    )"));
    ASSERT_EQ(invoice.AllowCharges.size(), 2u);
    const TXAllowCharge& allowance = invoice.AllowCharges[0];
    EXPECT_FALSE(allowance.IsCharge);
    EXPECT_EQ(allowance.ReasonCode, "95");
    EXPECT_EQ(allowance.Reason, "Rabatt");
    // A multiplier of 0 still sets HasPercent, so the flags keep presence apart from value.
    EXPECT_TRUE(allowance.HasPercent);
    EXPECT_EQ(allowance.Percent, 0);
    EXPECT_TRUE(allowance.HasBase);
    EXPECT_EQ(allowance.BaseAmount, 200);
    EXPECT_EQ(allowance.VatCategory, "S");
    EXPECT_TRUE(allowance.HasVatRate);
    EXPECT_EQ(allowance.VatRate, 19);

    const TXAllowCharge& charge = invoice.AllowCharges[1];
    EXPECT_TRUE(charge.IsCharge);
    EXPECT_EQ(charge.Amount, 4.9);
    // Without BaseAmount, MultiplierFactorNumeric or a Percent in the tax category, each Has flag
    // stays false.
    EXPECT_FALSE(charge.HasBase);
    EXPECT_FALSE(charge.HasPercent);
    EXPECT_EQ(charge.VatCategory, "E");
    EXPECT_FALSE(charge.HasVatRate);
}

TEST(UblDocument, ReadsTheFirstMonetaryTotal)
{
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
        <cac:LegalMonetaryTotal>
          <cbc:LineExtensionAmount currencyID="EUR">100.00</cbc:LineExtensionAmount>
          <cbc:TaxExclusiveAmount currencyID="EUR">95.00</cbc:TaxExclusiveAmount>
          <cbc:TaxInclusiveAmount currencyID="EUR">113.05</cbc:TaxInclusiveAmount>
          <cbc:AllowanceTotalAmount currencyID="EUR">10.00</cbc:AllowanceTotalAmount>
          <cbc:ChargeTotalAmount currencyID="EUR">5.00</cbc:ChargeTotalAmount>
          <cbc:PrepaidAmount currencyID="EUR">50.00</cbc:PrepaidAmount>
          <cbc:PayableRoundingAmount currencyID="EUR">-0.05</cbc:PayableRoundingAmount>
          <cbc:PayableAmount currencyID="EUR">63.00</cbc:PayableAmount>
        </cac:LegalMonetaryTotal>
        <cac:LegalMonetaryTotal><cbc:PayableAmount currencyID="EUR">1.00</cbc:PayableAmount></cac:LegalMonetaryTotal>
    )"));
    EXPECT_EQ(invoice.LineTotal, 100);
    EXPECT_EQ(invoice.TaxBasisTotal, 95);
    EXPECT_EQ(invoice.GrandTotal, 113.05);
    EXPECT_EQ(invoice.AllowanceTotal, 10);
    EXPECT_EQ(invoice.ChargeTotal, 5);
    EXPECT_EQ(invoice.Prepaid, 50);
    EXPECT_EQ(invoice.Rounding, -0.05);
    // PayableAmount maps to DuePayable, TaxExclusiveAmount to TaxBasisTotal and TaxInclusiveAmount
    // to GrandTotal.
    EXPECT_EQ(invoice.DuePayable, 63);
}

}  // namespace
