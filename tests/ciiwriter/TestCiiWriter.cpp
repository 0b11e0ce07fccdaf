// The written CII document, compared byte for byte with reviewed golden files, and the
// mapping decisions that a golden file alone would not make plain.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ParseAsLoader.h"
#include "GoldenFile.h"
#include "CiiFixtures.h"
#include "SharedPaths.h"
#include "ciiwriter/CiiWriter.h"
#include "model/Readers.h"

namespace fs = std::filesystem;

namespace {

// Turns the buffer from BuildCiiXml into a std::string byte for byte, so golden comparisons and
// substring searches see exactly the written bytes, including any multi-byte UTF-8 sequences.
std::string WrittenText(const TXInvoice& invoice)
{
    const TBytes bytes = BuildCiiXml(invoice);
    return std::string(bytes.begin(), bytes.end());
}

// The whole written text must equal the reviewed file under the "ciiwriter" group, so any change
// in indentation, element order or escaping fails here, not only a change in content.
void ExpectCiiGolden(const TXInvoice& invoice, const std::string& name)
{
    ExpectMatchesGolden(WrittenText(invoice), "ciiwriter", name);
}

// The full fixture covers as many elements as one invoice can carry, and the minimal fixture
// covers the smallest document the writer produces.
TEST(CiiWriterGolden, FullInvoice)
{
    ExpectCiiGolden(FullCiiFixture(), "full-invoice.xml");
}

TEST(CiiWriterGolden, MinimalInvoice)
{
    ExpectCiiGolden(MinimalCiiFixture(), "minimal-invoice.xml");
}

// Each case starts from the minimal fixture and changes one thing through Change. Present must
// then occur in the written text, and Absent, when set, must not occur.
struct TMappingCase {
    const char* Name;
    void (*Change)(TXInvoice&);
    const char* Present;  // an exact piece of the written text, indentation included
    const char* Absent;   // text that must not occur, or nullptr
};

// GoogleTest calls this overload to print a parameter in failure messages, so a failure shows the
// case name rather than the raw bytes of the struct.
void PrintTo(const TMappingCase& c, std::ostream* os)
{
    *os << c.Name;
}

class CiiWriterMapping : public testing::TestWithParam<TMappingCase> {};

TEST_P(CiiWriterMapping, WritesExpectedText)
{
    // Every case builds a fresh minimal invoice, so one case's Change cannot leak into another.
    TXInvoice invoice = MinimalCiiFixture();
    GetParam().Change(invoice);
    const std::string text = WrittenText(invoice);
    // The whole written text is streamed on failure, so the surrounding elements are visible when
    // an exact piece with its indentation does not match.
    EXPECT_NE(text.find(GetParam().Present), std::string::npos) << text;
    if (GetParam().Absent) {
        EXPECT_EQ(text.find(GetParam().Absent), std::string::npos) << text;
    }
}

// Builds a line with id "1" and quantity 1 and leaves every other field at its default, which is
// why the price cases expect a ChargeAmount of 0.00.
TXLine LineWith(const char* unit)
{
    TXLine line;
    line.Id = "1";
    line.UnitCode = unit;
    line.Quantity = 1;
    return line;
}

// An entry with amount 1 and category S. The total cases still expect 0.00, so the written
// allowance or charge total does not come from summing these entries.
TXAllowCharge EntryOf(bool isCharge)
{
    TXAllowCharge entry;
    entry.IsCharge = isCharge;
    entry.Amount = 1;
    entry.VatCategory = "S";
    return entry;
}

// The name generator uses each case's Name, so every Name must be unique and made only of letters,
// digits and underscores. The first three cases fix the note split: "#AAI#Lieferung…" splits into
// content and a three-character subject code, while the two-character "#AB#x" and the
// five-character "#AAI#" with no text after it are written whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, CiiWriterMapping,
    testing::Values(
        TMappingCase{"SubjectCodeSplitFromNote", [](TXInvoice& i) { i.Notes = {"#AAI#Lieferung frei Haus"}; },
                     "      <ram:Content>Lieferung frei Haus</ram:Content>\n"
                     "      <ram:SubjectCode>AAI</ram:SubjectCode>\n",
                     nullptr},
        TMappingCase{"ShortCodeNoteWrittenWhole", [](TXInvoice& i) { i.Notes = {"#AB#x"}; },
                     "<ram:Content>#AB#x</ram:Content>\n    </ram:IncludedNote>", "SubjectCode"},
        TMappingCase{"FiveCharacterNoteWrittenWhole", [](TXInvoice& i) { i.Notes = {"#AAI#"}; },
                     "<ram:Content>#AAI#</ram:Content>", "SubjectCode"},
        TMappingCase{"SubjectCodeCountsCharactersNotBytes",
                     [](TXInvoice& i) {
                         // The code here is one two-byte UTF-8 character followed by "BC": three
                         // characters but four bytes. It must still split, so the length check
                         // counts characters.
                         i.Notes = {
                             "#\xC3\x84"
                             "BC#Text"};
                     },
                     "<ram:Content>Text</ram:Content>\n      <ram:SubjectCode>\xC3\x84"
                     "BC</ram:SubjectCode>",
                     nullptr},
        TMappingCase{"PartialInvoiceKeepsItsTypeCode",
                     [](TXInvoice& i) {
                         // A credit-note-like type code of 326 with PartialAsInvoice set is still
                         // written as 326, so that flag does not rewrite the type code.
                         i.TypeCode = "326";
                         i.PartialAsInvoice = true;
                     },
                     "<ram:TypeCode>326</ram:TypeCode>", nullptr},
        TMappingCase{"NoPaymentMeansWithoutCode",
                     [](TXInvoice& i) {
                         // An account with only its first field set and no payment means code
                         // gives no payment means element. InvoiceCurrencyCode is checked only to
                         // show that the settlement section is still written.
                         i.Accounts = {{"DE02120300000000202051", "", ""}};
                     },
                     "<ram:InvoiceCurrencyCode>", "SpecifiedTradeSettlementPaymentMeans"},
        TMappingCase{"PaymentMeansWithoutAccount", [](TXInvoice& i) { i.PaymentMeansCode = "30"; },
                     "      <ram:SpecifiedTradeSettlementPaymentMeans>\n"
                     "        <ram:TypeCode>30</ram:TypeCode>\n"
                     "      </ram:SpecifiedTradeSettlementPaymentMeans>\n",
                     nullptr},
        TMappingCase{"ChargeTotalWrittenForACharge", [](TXInvoice& i) { i.AllowCharges = {EntryOf(true)}; },
                     "<ram:ChargeTotalAmount>0.00</ram:ChargeTotalAmount>", "AllowanceTotalAmount"},
        TMappingCase{"AllowanceTotalWrittenForAnAllowance", [](TXInvoice& i) { i.AllowCharges = {EntryOf(false)}; },
                     "<ram:AllowanceTotalAmount>0.00</ram:AllowanceTotalAmount>", "ChargeTotalAmount"},
        TMappingCase{"CategoryOHasZeroRateInBreakdownOnly",
                     [](TXInvoice& i) {
                         // Line and charge both carry rate 10 in category O. The absent text
                         // forbids "10.00" as any rate, so the rate is written nowhere except the
                         // breakdown, which shows 0.00 after the exemption reason code.
                         i.Vats = {{"O", 10, true, 10, 0, "Nicht steuerbar", "VATEX-EU-O"}};
                         TXLine line = LineWith("C62");
                         line.VatCategory = "O";
                         line.HasVatRate = true;
                         line.VatRate = 10;
                         i.Lines = {line};
                         TXAllowCharge charge = EntryOf(true);
                         charge.VatCategory = "O";
                         charge.HasVatRate = true;
                         charge.VatRate = 10;
                         i.AllowCharges = {charge};
                     },
                     "        <ram:CategoryCode>O</ram:CategoryCode>\n"
                     "        <ram:ExemptionReasonCode>VATEX-EU-O</ram:ExemptionReasonCode>\n"
                     "        <ram:RateApplicablePercent>0.00</ram:RateApplicablePercent>\n",
                     "10.00</ram:RateApplicablePercent>"},
        TMappingCase{"ZeroRateWrittenWhenGiven",
                     [](TXInvoice& i) {
                         // For category Z, a given rate of 0 is written as 0.00 directly after the
                         // category code rather than being dropped as empty.
                         i.Vats = {{"Z", 0, true, 10, 0, "", ""}};
                     },
                     "<ram:CategoryCode>Z</ram:CategoryCode>\n        "
                     "<ram:RateApplicablePercent>0.00</ram:RateApplicablePercent>",
                     nullptr},
        TMappingCase{"TaxPointDateOnlyInFirstVatEntry",
                     [](TXInvoice& i) {
                         // Two S entries with 19 and 7 percent: the tax point date, written as
                         // format 102 digits, appears only inside the 19 percent entry, and the
                         // same date block before the 7.00 rate is forbidden.
                         i.TaxPointDate = EncodeDate(2024, 3, 1);
                         i.Vats = {{"S", 19, true, 1, 0.19, "", ""}, {"S", 7, true, 1, 0.07, "", ""}};
                     },
                     "<ram:CategoryCode>S</ram:CategoryCode>\n"
                     "        <ram:TaxPointDate>\n"
                     "          <udt:DateString format=\"102\">20240301</udt:DateString>\n"
                     "        </ram:TaxPointDate>\n"
                     "        <ram:RateApplicablePercent>19.00</ram:RateApplicablePercent>",
                     "<ram:CategoryCode>S</ram:CategoryCode>\n"
                     "        <ram:TaxPointDate>\n"
                     "          <udt:DateString format=\"102\">20240301</udt:DateString>\n"
                     "        </ram:TaxPointDate>\n"
                     "        <ram:RateApplicablePercent>7.00</ram:RateApplicablePercent>"},
        TMappingCase{"SameTaxCurrencyLeftOut",
                     [](TXInvoice& i) {
                         // The tax currency "eur" differs from "EUR" only in case, and no
                         // TaxCurrencyCode is written, so the comparison ignores case.
                         i.Currency = "EUR";
                         i.TaxCurrency = "eur";
                     },
                     "<ram:InvoiceCurrencyCode>EUR</ram:InvoiceCurrencyCode>", "TaxCurrencyCode"},
        TMappingCase{"AttachmentWithoutMimeTypeKeepsEmptyAttribute",
                     [](TXInvoice& i) {
                         // There is no mime type and no file name: mimeCode stays as an empty
                         // attribute, no filename attribute appears, and TypeCode 916 is written
                         // unasked. The three bytes "xyz" encode to the four Base64 characters
                         // "eHl6".
                         TXAttachment a;
                         a.Id = "A";
                         a.Data = {'x', 'y', 'z'};
                         i.Attachments = {a};
                     },
                     "<ram:TypeCode>916</ram:TypeCode>\n"
                     "        <ram:AttachmentBinaryObject mimeCode=\"\">eHl6</ram:AttachmentBinaryObject>",
                     "filename"},
        TMappingCase{"AttachmentWithoutDataHasNoBinaryObject",
                     [](TXInvoice& i) {
                         // An attachment with a type code but no data keeps its TypeCode and gets
                         // no AttachmentBinaryObject element.
                         TXAttachment a;
                         a.Id = "A";
                         a.TypeCode = "130";
                         i.Attachments = {a};
                     },
                     "<ram:TypeCode>130</ram:TypeCode>", "AttachmentBinaryObject"},
        TMappingCase{"BaseQuantityFallsBackToLineUnit",
                     [](TXInvoice& i) {
                         // A base quantity of 1000 with no unit of its own takes the line's unit,
                         // so unitCode="KGM" is written on BasisQuantity.
                         TXLine line = LineWith("KGM");
                         line.HasBaseQuantity = true;
                         line.BaseQuantity = 1000;
                         i.Lines = {line};
                     },
                     "<ram:NetPriceProductTradePrice>\n"
                     "          <ram:ChargeAmount>0.00</ram:ChargeAmount>\n"
                     "          <ram:BasisQuantity unitCode=\"KGM\">1000</ram:BasisQuantity>\n",
                     nullptr},
        TMappingCase{"PriceDiscountNeedsGrossPrice",
                     [](TXInvoice& i) {
                         // A price discount alone, with no gross price, writes the net price but
                         // no AppliedTradeAllowanceCharge.
                         TXLine line = LineWith("C62");
                         line.HasPriceDiscount = true;
                         line.PriceDiscount = 1;
                         i.Lines = {line};
                     },
                     "<ram:NetPriceProductTradePrice>", "AppliedTradeAllowanceCharge"},
        TMappingCase{"EmptyLineNameAndUnitStillWritten", [](TXInvoice& i) { i.Lines = {LineWith("")}; },
                     "        <ram:Name></ram:Name>\n", nullptr},
        TMappingCase{"EmptyUnitCodeAttribute", [](TXInvoice& i) { i.Lines = {LineWith("")}; },
                     "<ram:BilledQuantity unitCode=\"\">1</ram:BilledQuantity>", nullptr},
        TMappingCase{"SellerTaxNumberOnly", [](TXInvoice& i) { i.Seller.TaxNo = "201/113/40209"; },
                     "      <ram:SellerTradeParty>\n"
                     "        <ram:SpecifiedTaxRegistration>\n"
                     "          <ram:ID schemeID=\"FC\">201/113/40209</ram:ID>\n",
                     nullptr},
        TMappingCase{"PayeeTaxNumberLeftOut",
                     [](TXInvoice& i) {
                         // Only the payee's name is written, so the tax number and trading name
                         // set here must vanish and PayeeTradeParty closes right after Name.
                         i.Payee.Name = "Bank";
                         i.Payee.TaxNo = "201/113/40209";
                         i.Payee.TradingName = "Bankhaus";
                     },
                     "      <ram:PayeeTradeParty>\n"
                     "        <ram:Name>Bank</ram:Name>\n"
                     "      </ram:PayeeTradeParty>\n",
                     nullptr},
        TMappingCase{"AddressWithOnlySubdivisionLeftOut", [](TXInvoice& i) { i.Seller.Address.Subdivision = "Bayern"; },
                     "<ram:SellerTradeParty>\n      </ram:SellerTradeParty>", "Bayern"},
        TMappingCase{"ShipToWithUnschemedLocation", [](TXInvoice& i) { i.DeliveryLocationId = "L-1"; },
                     "      <ram:ShipToTradeParty>\n"
                     "        <ram:ID>L-1</ram:ID>\n"
                     "      </ram:ShipToTradeParty>\n",
                     nullptr},
        TMappingCase{"ProjectNameKeptFromCii",
                     [](TXInvoice& i) {
                         // The absent text "Projekt" shows that the name is taken from the invoice
                         // as it is, with no fixed default. The next case shows that a name
                         // without a reference is not written at all.
                         i.ProjectRef = "P-1";
                         i.ProjectName = "Neubau";
                     },
                     "<ram:ID>P-1</ram:ID>\n        <ram:Name>Neubau</ram:Name>", "Projekt"},
        TMappingCase{"ProjectNameWithoutReferenceLeftOut", [](TXInvoice& i) { i.ProjectName = "Neubau"; },
                     "</ram:ApplicableHeaderTradeAgreement>", "Neubau"},
        TMappingCase{"StructuredPaymentTermsEndWithALineFeed",
                     [](TXInvoice& i) { i.PaymentTerms = "Zahlbar sofort\n#SKONTO#TAGE=14#PROZENT=2.00#"; },
                     "<ram:Description>Zahlbar sofort\n#SKONTO#TAGE=14#PROZENT=2.00#\n</ram:Description>", nullptr},
        TMappingCase{"PlainPaymentTermsWithoutFinalLineFeed",
                     [](TXInvoice& i) { i.PaymentTerms = "#SKONTO#TAGE=14#PROZENT=2.00#\nZahlbar in 30 Tagen"; },
                     "<ram:Description>#SKONTO#TAGE=14#PROZENT=2.00#\nZahlbar in 30 Tagen</ram:Description>", nullptr},
        TMappingCase{"ZugferdOneComfortDeclaredAsEn16931",
                     [](TXInvoice& i) { i.CustomizationId = "urn:ferd:CrossIndustryDocument:invoice:1p0:comfort"; },
                     "<ram:ID>urn:cen.eu:en16931:2017</ram:ID>", "comfort"},
        TMappingCase{"XRechnungIdentifierKept",
                     [](TXInvoice& i) {
                         // An XRechnung identifier is copied unchanged, and setting it does not
                         // make the writer add a BusinessProcess element. The two cases before
                         // this one show that payment terms ending in a "#SKONTO#" line get a
                         // final line feed, while terms ending in plain text do not.
                         i.CustomizationId = "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
                     },
                     "<ram:ID>urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0</ram:ID>",
                     "BusinessProcess"}),
    [](const testing::TestParamInfo<TMappingCase>& info) { return std::string(info.param.Name); });

// What the escaping must achieve: a parser reads back exactly the text that was written.
TEST(CiiWriterReadBack, MarkupCharactersSurviveWritingAndReading)
{
    // The value covers the five XML markup characters, the "]]>" sequence and multi-byte UTF-8 in
    // one string.
    const std::string nasty = "A & B <c> \"d\" it's ]]> \xC3\xA4\xE2\x82\xAC";
    TXInvoice invoice = FullCiiFixture();
    invoice.Number = nasty;
    invoice.Seller.Name = nasty;
    // The first note carries a subject code prefix, so the text passes through the note split as
    // well as escaping.
    invoice.Notes = {"#AAI#" + nasty, "line 1\nline 2\ttab"};
    // Attachments[0] must exist in the full fixture. The read-back check later expects two
    // attachments.
    invoice.Attachments[0].FileName = nasty;
    // 0x01 and 0x0C are not allowed in XML 1.0. The read-back expects "abc", so the writer drops
    // them instead of escaping them.
    invoice.PaymentTerms =
        "a\x01"
        "b\x0C"
        "c";

    const TBytes bytes = BuildCiiXml(invoice);
    pugi::xml_document document;
    // ASSERT stops the test here, so ReadCiiInvoice never runs on a document that failed to parse.
    ASSERT_TRUE(ParseAsLoader(document, std::string(bytes.begin(), bytes.end())));
    TXInvoice reread;
    ReadCiiInvoice(reread, document.document_element());

    EXPECT_EQ(reread.Number, nasty);
    EXPECT_EQ(reread.Seller.Name, nasty);
    ASSERT_EQ(reread.Notes.size(), 2u);
    EXPECT_EQ(reread.Notes[1], "line 1\nline 2\ttab");
    // The value is searched for rather than compared, so the check does not depend on how the
    // reader puts the subject code and the text back together.
    EXPECT_NE(reread.Notes[0].find(nasty), std::string::npos);
    ASSERT_EQ(reread.Attachments.size(), 2u);
    EXPECT_EQ(reread.Attachments[0].FileName, nasty);
    // Comparing the data shows that the Base64 written for the attachment decodes back to the same
    // bytes.
    EXPECT_EQ(reread.Attachments[0].Data, invoice.Attachments[0].Data);
    EXPECT_EQ(reread.PaymentTerms, "abc");
}

}  // namespace
