// Payment instructions, payment terms and the VAT totals of the UBL reader.
#include <gtest/gtest.h>

#include "UblTestXml.h"

namespace {

// Trace: the first means gives code 58, its name attribute as the text and RE-2024-001 as the
// reference. The second means' code 30 and "other reference" are ignored. Accounts are collected
// from all three means in document order, three in total. The Bic is taken from
// FinancialInstitutionBranch/ID.
TEST(UblPayment, FirstCodeAndReferenceWinWhileEveryAccountIsKept)
{
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
        <cac:PaymentMeans>
          <cbc:PaymentMeansCode name="SEPA-Überweisung">58</cbc:PaymentMeansCode>
          <cbc:PaymentID>RE-2024-001</cbc:PaymentID>
          <cac:PayeeFinancialAccount>
            <cbc:ID>DE02120300000000202051</cbc:ID><cbc:Name>Muster GmbH</cbc:Name>
            <cac:FinancialInstitutionBranch><cbc:ID>BYLADEM1001</cbc:ID></cac:FinancialInstitutionBranch>
          </cac:PayeeFinancialAccount>
        </cac:PaymentMeans>
        <cac:PaymentMeans>
          <cbc:PaymentMeansCode name="Überweisung">30</cbc:PaymentMeansCode>
          <cbc:PaymentID>other reference</cbc:PaymentID>
          <cac:PayeeFinancialAccount><cbc:ID>DE89370400440532013000</cbc:ID></cac:PayeeFinancialAccount>
        </cac:PaymentMeans>
        <cac:PaymentMeans><cac:PayeeFinancialAccount/></cac:PaymentMeans>
    )"));
    EXPECT_EQ(invoice.PaymentMeansCode, "58");
    EXPECT_EQ(invoice.PaymentMeansText, "SEPA-Überweisung");
    EXPECT_EQ(invoice.RemittanceInfo, "RE-2024-001");
    // ASSERT stops the test before the indexing below if the count is wrong.
    ASSERT_EQ(invoice.Accounts.size(), 3u);
    EXPECT_EQ(invoice.Accounts[0].Iban, "DE02120300000000202051");
    EXPECT_EQ(invoice.Accounts[0].Name, "Muster GmbH");
    EXPECT_EQ(invoice.Accounts[0].Bic, "BYLADEM1001");
    EXPECT_EQ(invoice.Accounts[1].Iban, "DE89370400440532013000");
    EXPECT_EQ(invoice.Accounts[1].Bic, "");
    // An account element without content still counts, as the reader does not judge it.
    EXPECT_EQ(invoice.Accounts[2].Iban, "");
}

// The first means has no code, and its blank PaymentID does not count as a reference, so both the
// code and the reference come from the second means.
TEST(UblPayment, AMeansWithoutCodeLeavesTheCodeToALaterOne)
{
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
        <cac:PaymentMeans><cbc:PaymentID>  </cbc:PaymentID></cac:PaymentMeans>
        <cac:PaymentMeans><cbc:PaymentMeansCode>49</cbc:PaymentMeansCode><cbc:PaymentID>REF-2</cbc:PaymentID></cac:PaymentMeans>
    )"));
    EXPECT_EQ(invoice.PaymentMeansCode, "49");
    EXPECT_EQ(invoice.RemittanceInfo, "REF-2");
}

// The document-level DueDate (30 April) beats the PaymentDueDate of a means.
TEST(UblPayment, DocumentDueDateWinsOverPaymentDueDate)
{
    TXInvoice withBoth = ReadUblText(UblInvoice(R"(
        <cbc:DueDate>2024-04-30</cbc:DueDate>
        <cac:PaymentMeans><cbc:PaymentMeansCode>58</cbc:PaymentMeansCode><cbc:PaymentDueDate>2024-04-01</cbc:PaymentDueDate></cac:PaymentMeans>
    )"));
    EXPECT_EQ(withBoth.DueDate, EncodeDate(2024, 4, 30));

    // Without a document-level DueDate, the first PaymentDueDate wins (1 April over 1 May), even
    // though it sits in a different means from the one holding the code.
    TXInvoice onlyMeans = ReadUblText(UblInvoice(R"(
        <cac:PaymentMeans><cbc:PaymentMeansCode>58</cbc:PaymentMeansCode></cac:PaymentMeans>
        <cac:PaymentMeans><cbc:PaymentDueDate>2024-04-01</cbc:PaymentDueDate></cac:PaymentMeans>
        <cac:PaymentMeans><cbc:PaymentDueDate>2024-05-01</cbc:PaymentDueDate></cac:PaymentMeans>
    )"));
    EXPECT_EQ(onlyMeans.DueDate, EncodeDate(2024, 4, 1));
}

// The code still comes from the first means (48). The card comes whole from the third means, the
// last one with a CardAccount, so the first card's holder is not merged in and CardHolder stays
// empty. The mandate and debited account come from the second means, the only one carrying them.
TEST(UblPayment, CardAndMandateComeFromTheLastMeansThatCarriesThem)
{
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
        <cac:PaymentMeans>
          <cbc:PaymentMeansCode>48</cbc:PaymentMeansCode>
          <cac:CardAccount><cbc:PrimaryAccountNumberID>1234</cbc:PrimaryAccountNumberID><cbc:NetworkID>VISA</cbc:NetworkID><cbc:HolderName>Erika Muster</cbc:HolderName></cac:CardAccount>
        </cac:PaymentMeans>
        <cac:PaymentMeans>
          <cbc:PaymentMeansCode>59</cbc:PaymentMeansCode>
          <cac:PaymentMandate><cbc:ID>MANDAT-1</cbc:ID><cac:PayerFinancialAccount><cbc:ID>DE75512108001245126199</cbc:ID></cac:PayerFinancialAccount></cac:PaymentMandate>
        </cac:PaymentMeans>
        <cac:PaymentMeans>
          <cac:CardAccount><cbc:PrimaryAccountNumberID>9876</cbc:PrimaryAccountNumberID><cbc:NetworkID>MasterCard</cbc:NetworkID></cac:CardAccount>
        </cac:PaymentMeans>
    )"));
    EXPECT_EQ(invoice.PaymentMeansCode, "48");
    EXPECT_EQ(invoice.CardPan, "9876");
    EXPECT_EQ(invoice.CardHolder, "");
    EXPECT_EQ(invoice.CardNetwork, "MasterCard");
    EXPECT_EQ(invoice.MandateRef, "MANDAT-1");
    EXPECT_EQ(invoice.DebitedAccount, "DE75512108001245126199");
}

// Only non-blank notes are kept, joined by "\n" with no trailing line feed. The blank note and the
// PaymentTerms without any note drop out, and the structured #SKONTO# note is kept as written.
TEST(UblPayment, PaymentTermsWithNotesAreJoinedByLineFeeds)
{
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
        <cac:PaymentTerms><cbc:Note>Zahlbar binnen 30 Tagen</cbc:Note></cac:PaymentTerms>
        <cac:PaymentTerms><cbc:Note>  </cbc:Note></cac:PaymentTerms>
        <cac:PaymentTerms><cbc:Note>2 % Skonto bei Zahlung binnen 10 Tagen</cbc:Note></cac:PaymentTerms>
        <cac:PaymentTerms/>
        <cac:PaymentTerms><cbc:Note>#SKONTO#TAGE=10#PROZENT=2.00#</cbc:Note></cac:PaymentTerms>
    )"));
    EXPECT_EQ(invoice.PaymentTerms,
              "Zahlbar binnen 30 Tagen\n2 % Skonto bei Zahlung binnen 10 Tagen\n#SKONTO#TAGE=10#PROZENT=2.00#");
}

// Two totals whose TaxAmount currency attributes are filled in per case through %1 and %2. The
// subtotal currencies and amounts are fixed (100 EUR base and 108 USD base), so the cases vary
// only which currency each total claims.
const char* const kTwoTaxTotals = R"(
    <cac:TaxTotal>
      <cbc:TaxAmount currencyID="%1">19.00</cbc:TaxAmount>
      <cac:TaxSubtotal>
        <cbc:TaxableAmount currencyID="EUR">100.00</cbc:TaxableAmount>
        <cbc:TaxAmount currencyID="EUR">19.00</cbc:TaxAmount>
        <cac:TaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent></cac:TaxCategory>
      </cac:TaxSubtotal>
    </cac:TaxTotal>
    <cac:TaxTotal>
      <cbc:TaxAmount currencyID="%2">20.52</cbc:TaxAmount>
      <cac:TaxSubtotal>
        <cbc:TaxableAmount currencyID="USD">108.00</cbc:TaxableAmount>
        <cbc:TaxAmount currencyID="USD">20.52</cbc:TaxAmount>
        <cac:TaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent></cac:TaxCategory>
      </cac:TaxSubtotal>
    </cac:TaxTotal>)";

// One row of the tax-currency table. The fields from TaxTotal to FirstVatBasis are the expected
// results.
struct TaxCurrencyCase {
    const char* Name;
    const char* DocumentCurrency;
    const char* TaxCurrency;  // empty: no TaxCurrencyCode element
    const char* FirstTotalCurrency;
    const char* SecondTotalCurrency;
    // Expected total in the main currency, taken from the TaxAmount of the total that counts as
    // main.
    double TaxTotal;
    // Whether a total in the VAT accounting currency is expected to be found, and its amount (0
    // when none is found).
    bool HasTaxTotalTaxCurrency;
    double TaxTotalTaxCurrency;
    // Expected number of breakdown entries kept, and the basis of the first one.
    std::size_t VatCount;
    double FirstVatBasis;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const TaxCurrencyCase& c)
{
    return out << testing::PrintToString(c.Name);
}

class UblTaxCurrency : public testing::TestWithParam<TaxCurrencyCase> {};

TEST_P(UblTaxCurrency, SplitsTheTotalInTheVatAccountingCurrencyFromTheMainOne)
{
    const TaxCurrencyCase& c = GetParam();
    std::string totals = kTwoTaxTotals;
    // %1 and %2 each occur once in kTwoTaxTotals, so each replace swaps exactly that two-character
    // marker for the currency code.
    totals.replace(totals.find("%1"), 2, c.FirstTotalCurrency);
    totals.replace(totals.find("%2"), 2, c.SecondTotalCurrency);
    std::string body = std::string("<cbc:DocumentCurrencyCode>") + c.DocumentCurrency + "</cbc:DocumentCurrencyCode>";
    // An empty TaxCurrency string leaves out the TaxCurrencyCode element.
    if (*c.TaxCurrency)
        body += std::string("<cbc:TaxCurrencyCode>") + c.TaxCurrency + "</cbc:TaxCurrencyCode>";
    TXInvoice invoice = ReadUblText(UblInvoice(body + totals));

    EXPECT_EQ(invoice.TaxTotal, c.TaxTotal);
    EXPECT_EQ(invoice.HasTaxTotalTaxCurrency, c.HasTaxTotalTaxCurrency);
    EXPECT_EQ(invoice.TaxTotalTaxCurrency, c.TaxTotalTaxCurrency);
    // ASSERT guards the Vats[0] access on the next line.
    ASSERT_EQ(invoice.Vats.size(), c.VatCount);
    EXPECT_EQ(invoice.Vats[0].Basis, c.FirstVatBasis);
}

// Trace of TaxCurrencyFirst: the first total, 19.00, claims USD, which matches the tax currency,
// so TaxTotalTaxCurrency is 19. The second total, 20.52, claims EUR and is the main one, and only
// its breakdown is kept, with basis 108. The amounts come from the XML; only the currency label
// decides which total is which. A GBP total matches neither currency, counts as main and
// overwrites the earlier one.
INSTANTIATE_TEST_SUITE_P(
    Cases, UblTaxCurrency,
    testing::Values(
        TaxCurrencyCase{"SecondTotalInTaxCurrency", "EUR", "USD", "EUR", "USD", 19, true, 20.52, 1, 100},
        TaxCurrencyCase{"TaxCurrencyFirst", "EUR", "USD", "USD", "EUR", 20.52, true, 19, 1, 108},
        TaxCurrencyCase{"CurrencyMatchIgnoresCase", "EUR", "usd", "EUR", "Usd", 19, true, 20.52, 1, 100},
        // Equal currencies: both totals count as main ones, the later amount stands and both breakdowns are kept.
        TaxCurrencyCase{"TaxCurrencyEqualsDocumentCurrency", "EUR", "eur", "EUR", "EUR", 20.52, false, 0, 2, 100},
        TaxCurrencyCase{"NoTaxCurrencyCode", "EUR", "", "EUR", "USD", 20.52, false, 0, 2, 100},
        TaxCurrencyCase{"TotalInAThirdCurrencyIsAMainOne", "EUR", "USD", "EUR", "GBP", 20.52, false, 0, 2, 100}),
    [](const testing::TestParamInfo<TaxCurrencyCase>& info) { return std::string(info.param.Name); });

// The total's own TaxAmount of 7 is taken; the subtotals are not summed. A given Percent of 0 sets
// HasRate with rate 0, while a category O without a Percent has no rate. The third subtotal lacks
// a TaxAmount and still yields an entry with basis 10.
TEST(UblTax, ReadsTheVatBreakdownWithExemptionAndGivenZeroRate)
{
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
        <cac:TaxTotal>
          <cbc:TaxAmount currencyID="EUR">7.00</cbc:TaxAmount>
          <cac:TaxSubtotal>
            <cbc:TaxableAmount currencyID="EUR">100.00</cbc:TaxableAmount>
            <cbc:TaxAmount currencyID="EUR">7.00</cbc:TaxAmount>
            <cac:TaxCategory><cbc:ID>AA</cbc:ID><cbc:Percent>7</cbc:Percent></cac:TaxCategory>
          </cac:TaxSubtotal>
          <cac:TaxSubtotal>
            <cbc:TaxableAmount currencyID="EUR">50.00</cbc:TaxableAmount>
            <cbc:TaxAmount currencyID="EUR">0</cbc:TaxAmount>
            <cac:TaxCategory>
              <cbc:ID>AE</cbc:ID><cbc:Percent>0</cbc:Percent>
              <cbc:TaxExemptionReasonCode>VATEX-EU-AE</cbc:TaxExemptionReasonCode>
              <cbc:TaxExemptionReason>Steuerschuldnerschaft des Leistungsempfängers</cbc:TaxExemptionReason>
            </cac:TaxCategory>
          </cac:TaxSubtotal>
          <cac:TaxSubtotal>
            <cbc:TaxableAmount currencyID="EUR">10.00</cbc:TaxableAmount>
            <cac:TaxCategory><cbc:ID>O</cbc:ID></cac:TaxCategory>
          </cac:TaxSubtotal>
        </cac:TaxTotal>
    )"));
    EXPECT_EQ(invoice.TaxTotal, 7);
    ASSERT_EQ(invoice.Vats.size(), 3u);
    EXPECT_EQ(invoice.Vats[0].Category, "AA");
    EXPECT_TRUE(invoice.Vats[0].HasRate);
    EXPECT_EQ(invoice.Vats[0].Rate, 7);
    EXPECT_EQ(invoice.Vats[1].Category, "AE");
    EXPECT_TRUE(invoice.Vats[1].HasRate);
    EXPECT_EQ(invoice.Vats[1].Rate, 0);
    EXPECT_EQ(invoice.Vats[1].ExemptCode, "VATEX-EU-AE");
    EXPECT_EQ(invoice.Vats[1].ExemptReason, "Steuerschuldnerschaft des Leistungsempfängers");
    EXPECT_EQ(invoice.Vats[2].Category, "O");
    EXPECT_FALSE(invoice.Vats[2].HasRate);
    EXPECT_EQ(invoice.Vats[2].Basis, 10);
}

}  // namespace
