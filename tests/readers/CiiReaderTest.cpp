// The CII reader against a fixture that fills nearly every mapped field, and small documents for the
// alternative paths and malformed values.
#include <string>

#include <gtest/gtest.h>

#include "ModelTestFiles.h"
#include "model/InvoiceLoader.h"
#include "model/Readers.h"

namespace {

// Shorthand so expected dates read as calendar days; every comparison is exact, so a parsed date
// carrying a time of day would not match.
TDateTime Day(int year, int month, int day)
{
    return EncodeDate(year, month, day);
}

// Each test loads the mapping fixture anew through LoadInvoice, so these checks cover the whole
// loading path, not only ReadCiiInvoice.
class CiiMappingTest : public testing::Test {
protected:
    void SetUp() override { FInvoice = LoadInvoice(ModelFixture("cii-mapping.xml").string()); }
    const TXInvoice& I() const { return *FInvoice; }

    std::unique_ptr<TXInvoice> FInvoice;
};

// Notes keep their document order and their umlauts; the type code is kept as the code string 380.
TEST_F(CiiMappingTest, DocumentHeader)
{
    EXPECT_EQ(I().Syntax, TXSyntax::sxCII);
    EXPECT_EQ(I().ProcessId, "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0");
    EXPECT_EQ(I().CustomizationId, "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0");
    EXPECT_EQ(I().Number, "RE-2024-0815");
    EXPECT_EQ(I().TypeCode, "380");
    EXPECT_EQ(I().IssueDate, Day(2024, 3, 15));
    EXPECT_EQ(I().Notes, (std::vector<std::string>{"Erste Bemerkung", "Zweite Bemerkung: Grüße aus Köln"}));
    EXPECT_EQ(I().BuyerReference, "04011000-12345-03");
}

// Preceding invoice references form a list; the fixture yields exactly one, carrying both number
// and date.
TEST_F(CiiMappingTest, References)
{
    EXPECT_EQ(I().SalesOrderRef, "AB-99");
    EXPECT_EQ(I().OrderRef, "BEST-2024-7");
    EXPECT_EQ(I().ContractRef, "V-2023-01");
    EXPECT_EQ(I().ProjectRef, "PRJ-42");
    EXPECT_EQ(I().ProjectName, "Umbau Filiale Süd");
    EXPECT_EQ(I().ObjectRef, "OBJ-2");
    EXPECT_EQ(I().ObjectScheme, "AWV");
    EXPECT_EQ(I().TenderRef, "VERGABE-5");
    EXPECT_EQ(I().DespatchAdviceRef, "LS-555");
    EXPECT_EQ(I().ReceivingAdviceRef, "WE-666");
    EXPECT_EQ(I().AccountingRef, "4400");
    ASSERT_EQ(I().Preceding.size(), 1u);
    EXPECT_EQ(I().Preceding[0].Number, "RE-2024-0700");
    EXPECT_EQ(I().Preceding[0].Date, Day(2024, 2, 1));
}

// The exact count of two pins which additional referenced documents become attachments: one with
// an embedded object and one that only points to a URI.
TEST_F(CiiMappingTest, AttachmentsAreDecodedAndOnlyOtherTypeCodesBecomeAttachments)
{
    ASSERT_EQ(I().Attachments.size(), 2u);
    const TXAttachment& embedded = I().Attachments[0];
    EXPECT_EQ(embedded.Id, "Anlage-1");
    EXPECT_EQ(embedded.TypeCode, "916");
    EXPECT_EQ(embedded.Description, "Stundenzettel März");
    EXPECT_EQ(embedded.MimeType, "text/plain");
    EXPECT_EQ(embedded.FileName, "stunden.txt");
    // Compared as text, so the Base64-decoded bytes, including the UTF-8 umlauts and the final
    // newline, must match byte for byte.
    EXPECT_EQ(std::string(embedded.Data.begin(), embedded.Data.end()), "Hallo Vellumo! Anhang mit Umlauten: äöü\n");
    const TXAttachment& linked = I().Attachments[1];
    EXPECT_EQ(linked.Id, "Anlage-2");
    EXPECT_EQ(linked.TypeCode, "");
    EXPECT_EQ(linked.Uri, "https://example.com/anlage2.pdf");
    // A reference that only carries a URI has no data, and its TypeCode is expected empty.
    EXPECT_TRUE(linked.Data.empty());
}

TEST_F(CiiMappingTest, Seller)
{
    const TXParty& s = I().Seller;
    // Ids keeps two plain seller identifiers in document order, apart from the global identifier
    // and its scheme.
    EXPECT_EQ(s.Ids, (std::vector<std::string>{"LIEF-1", "LIEF-2"}));
    EXPECT_EQ(s.GlobalId, "4000001123452");
    EXPECT_EQ(s.GlobalScheme, "0088");
    EXPECT_EQ(s.Name, "Müller & Söhne GmbH");
    EXPECT_EQ(s.TradingName, "Müller & Söhne GmbH");
    EXPECT_EQ(s.LegalInfo, "Sitz Köln, Amtsgericht Köln HRB 12345");
    EXPECT_EQ(s.LegalId, "HRB 12345");
    EXPECT_EQ(s.LegalScheme, "0002");
    EXPECT_EQ(s.ContactName, "Erika Muster (Einkauf)");
    EXPECT_EQ(s.ContactPhone, "+49 221 123456");
    EXPECT_EQ(s.ContactMail, "erika@mueller.example");
    EXPECT_EQ(s.EndpointId, "rechnung@mueller.example");
    EXPECT_EQ(s.EndpointScheme, "EM");
    EXPECT_EQ(s.VatId, "DE123456789");
    EXPECT_EQ(s.TaxNo, "215/5678/9012");
    EXPECT_EQ(s.Address.Line1, "Domstraße 1");
    EXPECT_EQ(s.Address.Line2, "Hinterhaus");
    EXPECT_EQ(s.Address.Line3, "3. Etage");
    EXPECT_EQ(s.Address.Zip, "50667");
    EXPECT_EQ(s.Address.City, "Köln");
    EXPECT_EQ(s.Address.Country, "DE");
    EXPECT_EQ(s.Address.Subdivision, "Nordrhein-Westfalen");
}

TEST_F(CiiMappingTest, BuyerTaxRepresentativeAndPayee)
{
    EXPECT_EQ(I().Buyer.Name, "Bäckerei Schäfer");
    EXPECT_EQ(I().Buyer.ContactName, "Buchhaltung");
    EXPECT_EQ(I().Buyer.VatId, "DE987654321");
    EXPECT_EQ(I().Buyer.TaxNo, "143/123/45678");
    EXPECT_EQ(I().Buyer.Address.City, "München");
    EXPECT_EQ(I().TaxRep.Name, "Steuervertretung Öztürk");
    EXPECT_EQ(I().TaxRep.VatId, "DE111222333");
    // Payee identifiers and legal ID are filled while TradingName stays empty, so no payee field
    // is expected to be taken over from another party.
    EXPECT_EQ(I().Payee.Name, "Factoring Nord AG");
    EXPECT_EQ(I().Payee.Ids, std::vector<std::string>{"ZAHL-1"});
    EXPECT_EQ(I().Payee.LegalId, "HRB 999");
    EXPECT_EQ(I().Payee.TradingName, "");
}

TEST_F(CiiMappingTest, Delivery)
{
    EXPECT_EQ(I().DeliveryName, "Filiale Süd");
    EXPECT_EQ(I().DeliveryLocationId, "4000001000005");
    EXPECT_EQ(I().DeliveryLocationScheme, "0088");
    EXPECT_EQ(I().DeliveryAddress.Line1, "Ständlerstraße 5");
    EXPECT_EQ(I().DeliveryAddress.Zip, "81541");
    EXPECT_EQ(I().DeliveryDate, Day(2024, 3, 10));
}

// Where several payment means are present, the code, text and card of the first are kept, while
// accounts are collected in document order.
TEST_F(CiiMappingTest, PaymentFirstMeansWinsAndAccountsKeepOrder)
{
    EXPECT_EQ(I().CreditorId, "DE98ZZZ09999999999");
    EXPECT_EQ(I().RemittanceInfo, "RE-2024-0815 / KD-77");
    EXPECT_EQ(I().PaymentMeansCode, "58");
    EXPECT_EQ(I().PaymentMeansText, "SEPA-Überweisung");
    EXPECT_EQ(I().CardPan, "1234");
    EXPECT_EQ(I().CardHolder, "E. Muster");
    EXPECT_EQ(I().DebitedAccount, "DE02100100100006820101");
    ASSERT_EQ(I().Accounts.size(), 2u);
    EXPECT_EQ(I().Accounts[0].Iban, "DE02120300000000202051");
    EXPECT_EQ(I().Accounts[0].Name, "Müller & Söhne");
    EXPECT_EQ(I().Accounts[0].Bic, "BYLADEM1001");
    // An account identifier that is no IBAN is still kept in the Iban field, with an empty BIC.
    EXPECT_EQ(I().Accounts[1].Iban, "KONTO-12345");
    EXPECT_EQ(I().Accounts[1].Bic, "");
    // The expected terms text spans two lines joined by a newline.
    EXPECT_EQ(I().PaymentTerms, "Zahlbar innerhalb von 14 Tagen.\n2 % Skonto bei Zahlung innerhalb von 7 Tagen.");
    EXPECT_EQ(I().DueDate, Day(2024, 3, 29));
    EXPECT_EQ(I().MandateRef, "MANDAT-1");
}

TEST_F(CiiMappingTest, VatBreakdownTotalsAndTaxCurrency)
{
    // Three breakdown entries in document order; HasRate tells the explicit rate 0 of the exempt
    // entry apart from the third entry, which has no rate at all.
    ASSERT_EQ(I().Vats.size(), 3u);
    EXPECT_EQ(I().Vats[0].Category, "S");
    EXPECT_DOUBLE_EQ(I().Vats[0].Rate, 19);
    EXPECT_TRUE(I().Vats[0].HasRate);
    EXPECT_DOUBLE_EQ(I().Vats[0].Basis, 100);
    EXPECT_DOUBLE_EQ(I().Vats[0].Amount, 19);
    EXPECT_EQ(I().Vats[1].Category, "E");
    EXPECT_TRUE(I().Vats[1].HasRate);
    EXPECT_DOUBLE_EQ(I().Vats[1].Rate, 0);
    EXPECT_EQ(I().Vats[1].ExemptReason, "Steuerbefreit nach § 4 UStG");
    EXPECT_EQ(I().Vats[1].ExemptCode, "VATEX-EU-132");
    EXPECT_FALSE(I().Vats[2].HasRate);
    EXPECT_EQ(I().TaxPointDate, Day(2024, 3, 12));
    EXPECT_EQ(I().PeriodStart, Day(2024, 3, 1));
    EXPECT_EQ(I().PeriodEnd, Day(2024, 3, 31));

    EXPECT_EQ(I().Currency, "EUR");
    // The tax currency differs from the invoice currency, so the second tax total is kept in
    // TaxTotalTaxCurrency with its flag set, while TaxTotal holds the amount in EUR.
    EXPECT_EQ(I().TaxCurrency, "USD");
    EXPECT_DOUBLE_EQ(I().TaxTotal, 19);
    EXPECT_TRUE(I().HasTaxTotalTaxCurrency);
    EXPECT_DOUBLE_EQ(I().TaxTotalTaxCurrency, 20.64);
    EXPECT_DOUBLE_EQ(I().LineTotal, 100);
    EXPECT_DOUBLE_EQ(I().ChargeTotal, 10);
    EXPECT_DOUBLE_EQ(I().AllowanceTotal, 10);
    EXPECT_DOUBLE_EQ(I().TaxBasisTotal, 100);
    EXPECT_DOUBLE_EQ(I().Rounding, 0.01);
    // The fixture's totals add up: 100 + 19 tax + 0.01 rounding = 119.01, and 119.01 − 50 prepaid
    // = 69.01 due; the 10 of charges and 10 of allowances cancel, so the tax basis stays 100.
    EXPECT_DOUBLE_EQ(I().GrandTotal, 119.01);
    EXPECT_DOUBLE_EQ(I().Prepaid, 50);
    EXPECT_DOUBLE_EQ(I().DuePayable, 69.01);
}

// The allowance is 10 % of its base 100, giving 10; the charge carries only a reason code, so each
// of its Has flags is false.
TEST_F(CiiMappingTest, DocumentAllowancesAndCharges)
{
    ASSERT_EQ(I().AllowCharges.size(), 2u);
    const TXAllowCharge& allowance = I().AllowCharges[0];
    EXPECT_FALSE(allowance.IsCharge);
    EXPECT_DOUBLE_EQ(allowance.Amount, 10);
    EXPECT_TRUE(allowance.HasBase);
    EXPECT_DOUBLE_EQ(allowance.BaseAmount, 100);
    EXPECT_TRUE(allowance.HasPercent);
    EXPECT_DOUBLE_EQ(allowance.Percent, 10);
    EXPECT_EQ(allowance.Reason, "Treuerabatt");
    EXPECT_EQ(allowance.ReasonCode, "95");
    EXPECT_EQ(allowance.VatCategory, "S");
    EXPECT_TRUE(allowance.HasVatRate);
    EXPECT_DOUBLE_EQ(allowance.VatRate, 19);
    const TXAllowCharge& charge = I().AllowCharges[1];
    EXPECT_TRUE(charge.IsCharge);
    EXPECT_EQ(charge.ReasonCode, "FC");
    EXPECT_FALSE(charge.HasBase);
    EXPECT_FALSE(charge.HasPercent);
    EXPECT_FALSE(charge.HasVatRate);
}

// Worked price: gross 12.5 less discount 2.5 gives net 10 per base quantity 1; 4 × 10 = 40, less
// the 5 % line allowance of 2, gives the line total 38.
TEST_F(CiiMappingTest, RichLine)
{
    ASSERT_EQ(I().Lines.size(), 2u);
    const TXLine& l = I().Lines[0];
    EXPECT_EQ(l.Id, "1");
    EXPECT_EQ(l.Note, "Erste Zeilennotiz");
    EXPECT_EQ(l.StdItemId, "4012345000016");
    EXPECT_EQ(l.StdItemScheme, "0160");
    EXPECT_EQ(l.SellerItemId, "ART-1");
    EXPECT_EQ(l.BuyerItemId, "KD-77");
    EXPECT_EQ(l.Name, "Schraubenschlüssel");
    EXPECT_EQ(l.Description, "Maulschlüssel 13 mm");
    ASSERT_EQ(l.Attributes.size(), 2u);
    EXPECT_EQ(l.Attributes[0].Name, "Farbe");
    EXPECT_EQ(l.Attributes[0].Value, "Grün");
    EXPECT_EQ(l.Attributes[1].Name, "Material");
    // An attribute without a value keeps its name with an empty Value.
    EXPECT_EQ(l.Attributes[1].Value, "");
    ASSERT_EQ(l.ClassCodes.size(), 1u);
    EXPECT_EQ(l.ClassCodes[0].Name, "TST");
    EXPECT_EQ(l.ClassCodes[0].Value, "27110000");
    EXPECT_EQ(l.OriginCountry, "AT");
    EXPECT_EQ(l.OrderLineRef, "PO-LINE-3");
    EXPECT_TRUE(l.HasGross);
    EXPECT_DOUBLE_EQ(l.GrossPrice, 12.5);
    EXPECT_TRUE(l.HasPriceDiscount);
    EXPECT_DOUBLE_EQ(l.PriceDiscount, 2.5);
    EXPECT_DOUBLE_EQ(l.NetPrice, 10);
    EXPECT_TRUE(l.HasBaseQuantity);
    EXPECT_DOUBLE_EQ(l.BaseQuantity, 1);
    EXPECT_EQ(l.BaseQuantityUnit, "C62");
    EXPECT_DOUBLE_EQ(l.Quantity, 4);
    EXPECT_EQ(l.UnitCode, "C62");
    EXPECT_EQ(l.VatCategory, "S");
    EXPECT_TRUE(l.HasVatRate);
    EXPECT_DOUBLE_EQ(l.VatRate, 19);
    EXPECT_EQ(l.PeriodStart, Day(2024, 3, 1));
    EXPECT_EQ(l.PeriodEnd, Day(2024, 3, 31));
    ASSERT_EQ(l.AllowCharges.size(), 1u);
    EXPECT_EQ(l.AllowCharges[0].Reason, "Mengenrabatt");
    EXPECT_DOUBLE_EQ(l.AllowCharges[0].Percent, 5);
    // The line allowance names no VAT category of its own, so VatCategory stays empty.
    EXPECT_EQ(l.AllowCharges[0].VatCategory, "");
    EXPECT_DOUBLE_EQ(l.LineTotal, 38);
    EXPECT_EQ(l.ObjectId, "ZÄHLER-4711");
    EXPECT_EQ(l.ObjectScheme, "AFN");
    EXPECT_EQ(l.AccountingRef, "KST-100");
}

// The second line fills none of the optional price parts; 0 stands for an absent date.
TEST_F(CiiMappingTest, PlainLineHasNoOptionalValues)
{
    const TXLine& l = I().Lines[1];
    EXPECT_EQ(l.Id, "2");
    EXPECT_EQ(l.Name, "Versandpauschale");
    EXPECT_EQ(l.UnitCode, "LS");
    EXPECT_FALSE(l.HasGross);
    EXPECT_FALSE(l.HasPriceDiscount);
    EXPECT_FALSE(l.HasBaseQuantity);
    EXPECT_DOUBLE_EQ(l.NetPrice, 62);
    EXPECT_DOUBLE_EQ(l.LineTotal, 62);
    EXPECT_TRUE(l.AllowCharges.empty());
    EXPECT_EQ(l.PeriodStart, 0);
}

// Reads a CII document from text; the settlement, agreement, delivery and line parts are given raw.
TXInvoice ReadCii(const std::string& document, const std::string& agreement, const std::string& delivery,
                  const std::string& settlement, const std::string& line = "")
{
    // Line items come before the header agreement, delivery and settlement inside the transaction.
    // The namespace URIs are short ones such as urn:rsm, and the loader refuses a root outside the
    // CII namespace, so this helper parses the text and calls ReadCiiInvoice directly instead of
    // going through LoadInvoice.
    const std::string text =
        "<rsm:CrossIndustryInvoice xmlns:rsm=\"urn:rsm\" xmlns:ram=\"urn:ram\" xmlns:udt=\"urn:udt\">"
        "<rsm:ExchangedDocument><ram:ID>1</ram:ID>" +
        document +
        "</rsm:ExchangedDocument>"
        "<rsm:SupplyChainTradeTransaction>" +
        line + "<ram:ApplicableHeaderTradeAgreement>" + agreement +
        "</ram:ApplicableHeaderTradeAgreement>"
        "<ram:ApplicableHeaderTradeDelivery>" +
        delivery +
        "</ram:ApplicableHeaderTradeDelivery>"
        "<ram:ApplicableHeaderTradeSettlement>" +
        settlement +
        "</ram:ApplicableHeaderTradeSettlement>"
        "</rsm:SupplyChainTradeTransaction></rsm:CrossIndustryInvoice>";
    // xml stays alive until ReadCiiInvoice returns, since the root element handle points into that
    // parsed document.
    const auto xml = ParseXmlText(text);
    TXInvoice invoice;
    ReadCiiInvoice(invoice, xml->document_element());
    return invoice;
}

// ReadCiiInvoice alone leaves TypeCode and Currency empty for an empty document; the EUR default
// shown in the loader tests is not applied here. DocTypeText still names a missing code Rechnung.
TEST(CiiReaderTest, MissingTypeCodeStaysEmpty)
{
    const TXInvoice invoice = ReadCii("", "", "", "");
    EXPECT_EQ(invoice.TypeCode, "");
    EXPECT_EQ(invoice.DocTypeText(), "Rechnung");
    EXPECT_EQ(invoice.Currency, "");
}

// Three forms are read: format 102 as yyyymmdd, bare ISO text with surrounding spaces trimmed, and
// udt:DateString. The format 610 value 202403 names only a month and gives 0.
TEST(CiiReaderTest, DatesInAllThreeWrappings)
{
    const TXInvoice invoice = ReadCii(
        "<ram:IssueDateTime><udt:DateTimeString format=\"102\">20240315</udt:DateTimeString></ram:IssueDateTime>", "",
        "<ram:ActualDeliverySupplyChainEvent><ram:OccurrenceDateTime> 2024-03-16 </ram:OccurrenceDateTime>"
        "</ram:ActualDeliverySupplyChainEvent>",
        "<ram:BillingSpecifiedPeriod><ram:StartDateTime><udt:DateString>2024-03-01</udt:DateString></ram:StartDateTime>"
        "<ram:EndDateTime><udt:DateTimeString format=\"610\">202403</udt:DateTimeString></ram:EndDateTime>"
        "</ram:BillingSpecifiedPeriod>");
    EXPECT_EQ(invoice.IssueDate, EncodeDate(2024, 3, 15));
    EXPECT_EQ(invoice.DeliveryDate, EncodeDate(2024, 3, 16));
    EXPECT_EQ(invoice.PeriodStart, EncodeDate(2024, 3, 1));
    EXPECT_EQ(invoice.PeriodEnd, 0);
}

// The schemeID of a ship-to party ID is not taken over as the location scheme, and no delivery
// name is made up from the ID.
TEST(CiiReaderTest, ShipToWithOnlyAnIdGivesTheLocationWithoutScheme)
{
    const TXInvoice invoice =
        ReadCii("", "", "<ram:ShipToTradeParty><ram:ID schemeID=\"X\">LAGER-7</ram:ID></ram:ShipToTradeParty>", "");
    EXPECT_EQ(invoice.DeliveryLocationId, "LAGER-7");
    EXPECT_EQ(invoice.DeliveryLocationScheme, "");
    EXPECT_EQ(invoice.DeliveryName, "");
}

// With one TaxTotalAmount and no separate tax currency, that amount is the main total and no
// tax-currency total is flagged.
TEST(CiiReaderTest, SingleTaxTotalWithoutTaxCurrencyIsTheMainTotal)
{
    const std::string totals =
        "<ram:SpecifiedTradeSettlementHeaderMonetarySummation><ram:TaxTotalAmount currencyID=\"EUR\">19.00"
        "</ram:TaxTotalAmount></ram:SpecifiedTradeSettlementHeaderMonetarySummation>";
    TXInvoice invoice = ReadCii("", "", "", "<ram:InvoiceCurrencyCode>EUR</ram:InvoiceCurrencyCode>" + totals);
    EXPECT_DOUBLE_EQ(invoice.TaxTotal, 19);
    EXPECT_FALSE(invoice.HasTaxTotalTaxCurrency);

    // A tax currency equal to the invoice currency (ignoring case) is no separate currency either.
    invoice =
        ReadCii("", "", "",
                "<ram:TaxCurrencyCode>eur</ram:TaxCurrencyCode><ram:InvoiceCurrencyCode>EUR</ram:InvoiceCurrencyCode>" +
                    totals);
    EXPECT_DOUBLE_EQ(invoice.TaxTotal, 19);
    EXPECT_FALSE(invoice.HasTaxTotalTaxCurrency);
}

// A blank gross ChargeAmount counts as absent, so HasGross is false, yet the gross price's
// BasisQuantity still gives the base quantity 100 KGM. An empty AppliedTradeAllowanceCharge gives
// a present price discount of 0.
TEST(CiiReaderTest, BaseQuantityFromGrossPriceAndEmptyPriceDiscount)
{
    const TXInvoice invoice = ReadCii(
        "", "", "", "",
        "<ram:IncludedSupplyChainTradeLineItem><ram:SpecifiedLineTradeAgreement>"
        "<ram:GrossPriceProductTradePrice><ram:ChargeAmount> </ram:ChargeAmount>"
        "<ram:BasisQuantity unitCode=\"KGM\">100</ram:BasisQuantity><ram:AppliedTradeAllowanceCharge/>"
        "</ram:GrossPriceProductTradePrice>"
        "<ram:NetPriceProductTradePrice><ram:ChargeAmount>3.5</ram:ChargeAmount></ram:NetPriceProductTradePrice>"
        "</ram:SpecifiedLineTradeAgreement></ram:IncludedSupplyChainTradeLineItem>");
    ASSERT_EQ(invoice.Lines.size(), 1u);
    const TXLine& line = invoice.Lines[0];
    EXPECT_TRUE(line.HasBaseQuantity);
    EXPECT_DOUBLE_EQ(line.BaseQuantity, 100);
    EXPECT_EQ(line.BaseQuantityUnit, "KGM");
    EXPECT_FALSE(line.HasGross);
    EXPECT_TRUE(line.HasPriceDiscount);
    EXPECT_DOUBLE_EQ(line.PriceDiscount, 0);
    EXPECT_DOUBLE_EQ(line.NetPrice, 3.5);
}

// The indicator is read straight from ChargeIndicator text. After trimming, true counts as a
// charge, while 1 is read as false.
TEST(CiiReaderTest, ChargeIndicatorWithoutIndicatorElement)
{
    const TXInvoice invoice =
        ReadCii("", "", "",
                "<ram:SpecifiedTradeAllowanceCharge><ram:ChargeIndicator> true </ram:ChargeIndicator>"
                "</ram:SpecifiedTradeAllowanceCharge>"
                "<ram:SpecifiedTradeAllowanceCharge><ram:ChargeIndicator>1</ram:ChargeIndicator>"
                "</ram:SpecifiedTradeAllowanceCharge>");
    ASSERT_EQ(invoice.AllowCharges.size(), 2u);
    EXPECT_TRUE(invoice.AllowCharges[0].IsCharge);
    EXPECT_FALSE(invoice.AllowCharges[1].IsCharge);
}

// A date not in a known form and amounts with a decimal comma give 0, and an invalid Base64 body
// gives empty Data while the file name is still kept; none of these throws.
TEST(CiiReaderTest, MalformedValuesBecomeZeroOrEmpty)
{
    const TXInvoice invoice = ReadCii(
        "<ram:IssueDateTime><udt:DateTimeString>15.03.2024</udt:DateTimeString></ram:IssueDateTime>",
        "<ram:AdditionalReferencedDocument><ram:IssuerAssignedID>A</ram:IssuerAssignedID>"
        "<ram:TypeCode>916</ram:TypeCode><ram:AttachmentBinaryObject mimeCode=\"application/pdf\" filename=\"a.pdf\">"
        "JVBERi0x!Lj==</ram:AttachmentBinaryObject></ram:AdditionalReferencedDocument>",
        "",
        "<ram:SpecifiedTradeSettlementHeaderMonetarySummation><ram:GrandTotalAmount>1.234,50</ram:GrandTotalAmount>"
        "<ram:DuePayableAmount>12,50</ram:DuePayableAmount></ram:SpecifiedTradeSettlementHeaderMonetarySummation>");
    EXPECT_EQ(invoice.IssueDate, 0);
    EXPECT_DOUBLE_EQ(invoice.GrandTotal, 0);
    EXPECT_DOUBLE_EQ(invoice.DuePayable, 0);
    ASSERT_EQ(invoice.Attachments.size(), 1u);
    EXPECT_EQ(invoice.Attachments[0].FileName, "a.pdf");
    EXPECT_TRUE(invoice.Attachments[0].Data.empty());
}

// Builds a line item holding only its line document: the ID, plus parent and status elements when
// those arguments are not empty.
std::string CiiLine(const std::string& id, const std::string& parent, const std::string& status = "")
{
    std::string document = "<ram:AssociatedDocumentLineDocument><ram:LineID>" + id + "</ram:LineID>";
    if (!parent.empty())
        document += "<ram:ParentLineID>" + parent + "</ram:ParentLineID>";
    if (!status.empty())
        document += "<ram:LineStatusReasonCode>" + status + "</ram:LineStatusReasonCode>";
    return "<ram:IncludedSupplyChainTradeLineItem>" + document +
           "</ram:AssociatedDocumentLineDocument></ram:IncludedSupplyChainTradeLineItem>";
}

// Collects the IDs of one level only, so the nesting is checked level by level.
std::vector<std::string> Ids(const std::vector<TXLine>& lines)
{
    std::vector<std::string> ids;
    for (const TXLine& line : lines)
        ids.push_back(line.Id);
    return ids;
}

// Trace: 1 and 2 have no parent and stay on top; 1.1 and 1.2 go under 1 in document order, and
// 1.1.1 goes under 1.1 although it comes first in the document.
TEST(CiiReaderTest, LinesNamingAParentBecomeItsSubLines)
{
    // A child may come before its parent; sub-lines keep document order under their parent.
    const TXInvoice invoice =
        ReadCii("", "", "", "",
                CiiLine("1.1.1", "1.1", "DETAIL") + CiiLine("1", "") + CiiLine("1.1", "1", "GROUP") +
                    CiiLine("1.2", "1", "INFORMATION") + CiiLine("2", ""));
    ASSERT_EQ(Ids(invoice.Lines), (std::vector<std::string>{"1", "2"}));
    const TXLine& group = invoice.Lines[0];
    EXPECT_EQ(Ids(group.SubLines), (std::vector<std::string>{"1.1", "1.2"}));
    EXPECT_EQ(group.SubLines[0].StatusCode, "GROUP");
    EXPECT_EQ(group.SubLines[1].StatusCode, "INFORMATION");
    EXPECT_EQ(Ids(group.SubLines[0].SubLines), (std::vector<std::string>{"1.1.1"}));
    EXPECT_EQ(group.SubLines[0].SubLines[0].StatusCode, "DETAIL");
}

// Trace: 1 names a parent that does not exist and 2 names itself, so both stay on top. 3 and 4
// name each other, and the circle is broken at 3, which stays on top with 4 and then 5 under it.
TEST(CiiReaderTest, SubLinesWithUnknownOrCircularParentsStayAtTheTopLevel)
{
    const TXInvoice invoice =
        ReadCii("", "", "", "",
                CiiLine("1", "fehlt") + CiiLine("2", "2") + CiiLine("3", "4") + CiiLine("4", "3") + CiiLine("5", "3"));
    // The circle 3 -> 4 -> 3 is broken at its first line; every line is still there exactly once.
    ASSERT_EQ(Ids(invoice.Lines), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Ids(invoice.Lines[2].SubLines), (std::vector<std::string>{"4", "5"}));
}

}  // namespace
