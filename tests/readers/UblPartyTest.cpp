// Parties and addresses of the UBL reader, with the SEPA creditor identifier and the name rules.
#include <gtest/gtest.h>

#include "UblTestXml.h"
#include "model/UblReader.h"

namespace {

// Nests the party content in AccountingSupplierParty and then Party, which is where the seller is
// read from; the buyer test below expects a PartyName placed directly under
// AccountingSupplierParty to leave the seller empty.
std::string SellerWith(const std::string& partyBody)
{
    return "<cac:AccountingSupplierParty><cac:Party>" + partyBody + "</cac:Party></cac:AccountingSupplierParty>";
}

// Fills each seller field once: PartyName ends up in TradingName because a differing
// RegistrationName takes Name, only the first AddressLine becomes Line3, and the VAT and FC tax
// schemes land in VatId and TaxNo.
TEST(UblParty, ReadsEveryFieldOfTheSeller)
{
    TXInvoice invoice = ReadUblText(UblInvoice(SellerWith(R"(
        <cbc:EndpointID schemeID="EM">rechnung@muster.de</cbc:EndpointID>
        <cac:PartyIdentification><cbc:ID>LIEF-42</cbc:ID></cac:PartyIdentification>
        <cac:PartyName><cbc:Name>Muster Technik</cbc:Name></cac:PartyName>
        <cac:PostalAddress>
          <cbc:StreetName>Hauptstraße 1</cbc:StreetName>
          <cbc:AdditionalStreetName>Hinterhaus</cbc:AdditionalStreetName>
          <cbc:CityName>München</cbc:CityName>
          <cbc:PostalZone>80331</cbc:PostalZone>
          <cbc:CountrySubentity>Bayern</cbc:CountrySubentity>
          <cac:AddressLine><cbc:Line>3. Stock</cbc:Line></cac:AddressLine>
          <cac:AddressLine><cbc:Line>ignored second line</cbc:Line></cac:AddressLine>
          <cac:Country><cbc:IdentificationCode>DE</cbc:IdentificationCode></cac:Country>
        </cac:PostalAddress>
        <cac:PartyTaxScheme><cbc:CompanyID>DE123456789</cbc:CompanyID><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme>
        <cac:PartyTaxScheme><cbc:CompanyID>143/123/45678</cbc:CompanyID><cac:TaxScheme><cbc:ID>FC</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme>
        <cac:PartyLegalEntity>
          <cbc:RegistrationName>Muster GmbH</cbc:RegistrationName>
          <cbc:CompanyID schemeID="0002">HRB 12345</cbc:CompanyID>
          <cbc:CompanyLegalForm>GmbH, Amtsgericht München</cbc:CompanyLegalForm>
        </cac:PartyLegalEntity>
        <cac:Contact>
          <cbc:Name>Erika Muster</cbc:Name><cbc:Telephone>+49 89 123</cbc:Telephone><cbc:ElectronicMail>erika@muster.de</cbc:ElectronicMail>
        </cac:Contact>
    )")));
    const TXParty& seller = invoice.Seller;
    EXPECT_EQ(seller.EndpointId, "rechnung@muster.de");
    EXPECT_EQ(seller.EndpointScheme, "EM");
    // LIEF-42 carries no schemeID, so it goes to Ids and GlobalId stays empty.
    EXPECT_EQ(seller.Ids, std::vector<std::string>{"LIEF-42"});
    EXPECT_EQ(seller.GlobalId, "");
    EXPECT_EQ(seller.Name, "Muster GmbH");
    EXPECT_EQ(seller.TradingName, "Muster Technik");
    EXPECT_EQ(seller.Address.Line1, "Hauptstraße 1");
    EXPECT_EQ(seller.Address.Line2, "Hinterhaus");
    EXPECT_EQ(seller.Address.Line3, "3. Stock");
    EXPECT_EQ(seller.Address.City, "München");
    EXPECT_EQ(seller.Address.Zip, "80331");
    EXPECT_EQ(seller.Address.Subdivision, "Bayern");
    EXPECT_EQ(seller.Address.Country, "DE");
    EXPECT_EQ(seller.VatId, "DE123456789");
    EXPECT_EQ(seller.TaxNo, "143/123/45678");
    EXPECT_EQ(seller.LegalId, "HRB 12345");
    EXPECT_EQ(seller.LegalScheme, "0002");
    EXPECT_EQ(seller.LegalInfo, "GmbH, Amtsgericht München");
    EXPECT_EQ(seller.ContactName, "Erika Muster");
    EXPECT_EQ(seller.ContactPhone, "+49 89 123");
    EXPECT_EQ(seller.ContactMail, "erika@muster.de");
    // Buyer, payee and tax representative stay empty because the body fills only the supplier
    // element.
    EXPECT_TRUE(PartyIsEmpty(invoice.Buyer));
    EXPECT_TRUE(PartyIsEmpty(invoice.Payee));
    EXPECT_TRUE(PartyIsEmpty(invoice.TaxRep));
}

// Trace: the blank "  " is skipped, K-1 goes to Ids, 0088 is the first schemed ID and becomes
// GlobalId with GlobalScheme, 0060 comes later and goes to Ids without its scheme, and K-2 follows
// in document order.
TEST(UblParty, FirstSchemedIdentifierIsGlobalAndLaterOnesLoseTheirScheme)
{
    TXInvoice invoice = ReadUblText(UblInvoice(SellerWith(R"(
        <cac:PartyIdentification><cbc:ID>  </cbc:ID></cac:PartyIdentification>
        <cac:PartyIdentification><cbc:ID>K-1</cbc:ID></cac:PartyIdentification>
        <cac:PartyIdentification><cbc:ID schemeID="0088">4000001000005</cbc:ID></cac:PartyIdentification>
        <cac:PartyIdentification><cbc:ID schemeID="0060">123456789</cbc:ID></cac:PartyIdentification>
        <cac:PartyIdentification><cbc:ID>K-2</cbc:ID></cac:PartyIdentification>
    )")));
    EXPECT_EQ(invoice.Seller.GlobalId, "4000001000005");
    EXPECT_EQ(invoice.Seller.GlobalScheme, "0088");
    EXPECT_EQ(invoice.Seller.Ids, (std::vector<std::string>{"K-1", "123456789", "K-2"}));
}

// The SEPA scheme is matched in any case ("sepa" counts too). The seller's SEPA ID becomes
// invoice.CreditorId and is kept out of both Ids and GlobalId. The buyer's SEPA ID is taken
// nowhere: it is not the creditor and not a buyer ID.
TEST(UblParty, SepaIdentifierOfSellerOrPayeeIsTheCreditorIdAndNotAPartyId)
{
    TXInvoice invoice = ReadUblText(UblInvoice(SellerWith(R"(
          <cac:PartyIdentification><cbc:ID schemeID="sepa">DE98ZZZ09999999999</cbc:ID></cac:PartyIdentification>
          <cac:PartyIdentification><cbc:ID>K-1</cbc:ID></cac:PartyIdentification>)") +
                                               R"(
        <cac:AccountingCustomerParty><cac:Party>
          <cac:PartyIdentification><cbc:ID schemeID="SEPA">DE11ZZZ00000000001</cbc:ID></cac:PartyIdentification>
        </cac:Party></cac:AccountingCustomerParty>
    )"));
    // The buyer's SEPA ID comes later in the document but still does not replace the seller's
    // creditor ID.
    EXPECT_EQ(invoice.CreditorId, "DE98ZZZ09999999999");
    EXPECT_EQ(invoice.Seller.Ids, std::vector<std::string>{"K-1"});
    EXPECT_EQ(invoice.Seller.GlobalId, "");
    EXPECT_TRUE(invoice.Buyer.Ids.empty());
    EXPECT_EQ(invoice.Buyer.GlobalId, "");

    // PayeeParty is read directly, with no Party element inside it, and its SEPA ID replaces the
    // seller's as the creditor ID.
    TXInvoice withPayee = ReadUblText(UblInvoice(SellerWith(R"(
          <cac:PartyIdentification><cbc:ID schemeID="SEPA">DE98ZZZ09999999999</cbc:ID></cac:PartyIdentification>)") +
                                                 R"(
        <cac:PayeeParty>
          <cac:PartyIdentification><cbc:ID schemeID="SEPA">DE22ZZZ00000000002</cbc:ID></cac:PartyIdentification>
          <cac:PartyName><cbc:Name>Factoring AG</cbc:Name></cac:PartyName>
        </cac:PayeeParty>
    )"));
    EXPECT_EQ(withPayee.CreditorId, "DE22ZZZ00000000002");
    // The payee has no RegistrationName, so its PartyName becomes Name.
    EXPECT_EQ(withPayee.Payee.Name, "Factoring AG");

    // A payee without a SEPA identifier leaves the seller's in place.
    TXInvoice payeeWithout = ReadUblText(UblInvoice(SellerWith(R"(
          <cac:PartyIdentification><cbc:ID schemeID="SEPA">DE98ZZZ09999999999</cbc:ID></cac:PartyIdentification>)") +
                                                    R"(
        <cac:PayeeParty><cac:PartyName><cbc:Name>Factoring AG</cbc:Name></cac:PartyName></cac:PayeeParty>
    )"));
    EXPECT_EQ(payeeWithout.CreditorId, "DE98ZZZ09999999999");
}

// One row of the name-rule table. Name labels the generated test and must stay a valid identifier,
// since the name generator below uses it as the test name.
struct NameCase {
    const char* Name;
    const char* PartyName;         // nullptr: no PartyName element
    const char* RegistrationName;  // nullptr: no PartyLegalEntity element
    const char* ExpectedName;
    // An empty string means the reader is expected to leave TradingName empty.
    const char* ExpectedTradingName;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const NameCase& c)
{
    return out << testing::PrintToString(c.Name);
}

class UblPartyName : public testing::TestWithParam<NameCase> {};

// Writes only the elements whose field is non-null. A nullptr leaves the element out entirely,
// which differs from a blank " " value that is present but empty.
TEST_P(UblPartyName, PrefersTheRegistrationNameAndKeepsOnlyADifferentTradingName)
{
    const NameCase& c = GetParam();
    std::string body;
    if (c.PartyName)
        body += std::string("<cac:PartyName><cbc:Name>") + c.PartyName + "</cbc:Name></cac:PartyName>";
    if (c.RegistrationName)
        body += std::string("<cac:PartyLegalEntity><cbc:RegistrationName>") + c.RegistrationName +
                "</cbc:RegistrationName></cac:PartyLegalEntity>";
    TXInvoice invoice = ReadUblText(UblInvoice(SellerWith(body)));
    EXPECT_EQ(invoice.Seller.Name, c.ExpectedName);
    EXPECT_EQ(invoice.Seller.TradingName, c.ExpectedTradingName);
}

// Trace of SameNameOtherCase: "Acme GMBH" and "ACME GmbH" are equal once ASCII case is folded, so
// the trading name is dropped. BlankRegistrationName: " " counts as no registration name, so the
// PartyName becomes Name and no trading name is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, UblPartyName,
    testing::Values(NameCase{"Both", "Muster Technik", "Muster GmbH", "Muster GmbH", "Muster Technik"},
                    NameCase{"SameName", "ACME GmbH", "ACME GmbH", "ACME GmbH", ""},
                    NameCase{"SameNameOtherCase", "Acme GMBH", "ACME GmbH", "ACME GmbH", ""},
                    NameCase{"OnlyPartyName", "Muster Technik", nullptr, "Muster Technik", ""},
                    NameCase{"BlankRegistrationName", "Muster Technik", " ", "Muster Technik", ""},
                    NameCase{"OnlyRegistrationName", nullptr, "Muster GmbH", "Muster GmbH", ""},
                    // Case folding is ASCII only, so umlauts in other case count as a different name.
                    NameCase{"NonAsciiCaseDiffers", "MÜLLER GMBH", "Müller GmbH", "Müller GmbH", "MÜLLER GMBH"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.Name); });

// Trace: DE111111111 under VAT sets VatId, and DE222222222 under lower-case "vat" overwrites it.
// 201/113/40209 has no TaxScheme at all and lands in TaxNo, just as the FC scheme did in the first
// test.
TEST(UblParty, LaterTaxSchemesOverwriteAndVatIsRecognisedInAnyCase)
{
    TXInvoice invoice = ReadUblText(UblInvoice(SellerWith(R"(
        <cac:PartyTaxScheme><cbc:CompanyID>DE111111111</cbc:CompanyID><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme>
        <cac:PartyTaxScheme><cbc:CompanyID>DE222222222</cbc:CompanyID><cac:TaxScheme><cbc:ID>vat</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme>
        <cac:PartyTaxScheme><cbc:CompanyID>201/113/40209</cbc:CompanyID></cac:PartyTaxScheme>
    )")));
    EXPECT_EQ(invoice.Seller.VatId, "DE222222222");
    EXPECT_EQ(invoice.Seller.TaxNo, "201/113/40209");
}

// Element order does not matter here: the supplier element comes last. Because its PartyName is
// not wrapped in Party, the seller stays empty while the buyer and the tax representative are
// filled.
TEST(UblParty, ReadsBuyerAndTaxRepresentativeFromTheirOwnElements)
{
    // The buyer comes from AccountingCustomerParty/Party, while TaxRepresentativeParty holds its
    // fields directly, like PayeeParty.
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
        <cac:AccountingCustomerParty><cac:Party>
          <cac:PartyName><cbc:Name>Käufer AG</cbc:Name></cac:PartyName>
          <cac:PostalAddress><cbc:CityName>Berlin</cbc:CityName></cac:PostalAddress>
        </cac:Party></cac:AccountingCustomerParty>
        <cac:TaxRepresentativeParty>
          <cac:PartyName><cbc:Name>Steuervertreter GmbH</cbc:Name></cac:PartyName>
          <cac:PartyTaxScheme><cbc:CompanyID>DE333333333</cbc:CompanyID><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme>
        </cac:TaxRepresentativeParty>
        <cac:AccountingSupplierParty><cac:PartyName><cbc:Name>not inside Party</cbc:Name></cac:PartyName></cac:AccountingSupplierParty>
    )"));
    EXPECT_EQ(invoice.Buyer.Name, "Käufer AG");
    EXPECT_EQ(invoice.Buyer.Address.City, "Berlin");
    EXPECT_EQ(invoice.TaxRep.Name, "Steuervertreter GmbH");
    EXPECT_EQ(invoice.TaxRep.VatId, "DE333333333");
    EXPECT_TRUE(PartyIsEmpty(invoice.Seller));
}

// Calls the part readers directly with a null pugi node. Values already in the target records, and
// the creditor ID passed by reference, are expected to survive untouched.
TEST(UblParty, AbsentElementsLeaveTheRecordsAsTheyWere)
{
    TXParty party;
    party.Name = "kept";
    std::string sepaId = "DE98ZZZ09999999999";
    ReadUblParty(pugi::xml_node(), party, sepaId);
    EXPECT_EQ(party.Name, "kept");
    EXPECT_EQ(sepaId, "DE98ZZZ09999999999");

    TXAddress address;
    address.City = "kept";
    ReadUblAddress(pugi::xml_node(), address);
    EXPECT_EQ(address.City, "kept");

    // With a null node the allowance/charge reader returns a record that is not a charge, has no
    // base and an amount of 0.
    TXAllowCharge nothing = ReadUblAllowCharge(pugi::xml_node());
    EXPECT_FALSE(nothing.IsCharge);
    EXPECT_FALSE(nothing.HasBase);
    EXPECT_EQ(nothing.Amount, 0);
}

}  // namespace
