/*
 * Tests the GiroCode payload builder and the bank identifier checks it relies on. BankReferences
 * runs each text through CompactReference and expects it to pass exactly the checks marked true
 * among IBAN, creditor reference and BIC. GiroCodePayload copies SampleInvoice, applies one change
 * per case, and compares BuildGiroCodePayload's Text with the expected newline-joined fields. An
 * expected Text may be empty, meaning no code may be built, and an expected Reason must then
 * appear in the builder's reason. The shortening tests check that name and remittance text are cut
 * to their character limits. When the payload would still exceed kGiroCodeMaxBytes, both are cut
 * further by whole UTF-8 characters while IBAN and amount stay untouched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CaseName.h"
#include "InvoiceFixtures.h"
#include "base/Utf8.h"
#include "render/girocode/BankReferences.h"
#include "render/girocode/GiroCodePayload.h"

namespace {

// One input text with the expected outcome of each of the three checks; in every listed case at
// most one of them is true.
struct TReferenceCase {
    const char* Text;
    bool Iban;
    bool CreditorReference;
    bool Bic;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const TReferenceCase& c)
{
    // Prints only the text, so gtest shows the input string instead of the struct's raw bytes.
    return out << testing::PrintToString(c.Text);
}

class BankReferences : public testing::TestWithParam<TReferenceCase> {};

TEST_P(BankReferences, AcceptOnlyWellFormedIdentifiersWithTheirCheckDigits)
{
    const TReferenceCase& c = GetParam();
    // All three checks see the text after CompactReference. The cases show that spaces and lower
    // case are tolerated that way, while hyphens still make an IBAN fail.
    const std::string compact = CompactReference(c.Text);
    EXPECT_EQ(IsValidIban(compact), c.Iban) << c.Text;
    EXPECT_EQ(IsValidCreditorReference(compact), c.CreditorReference) << c.Text;
    EXPECT_EQ(IsWellFormedBic(compact), c.Bic) << c.Text;
}

// The valid IBANs include the shortest form and a long alphanumeric one. Among the creditor
// references, RF18 and RF19 share the same body and differ only in check digits, and 25 characters
// is accepted while 26 is not. BICs of 8 and 11 characters pass, but 10 characters do not. The
// last argument names each generated case from its text through SpelledCaseName.
INSTANTIATE_TEST_SUITE_P(
    Cases, BankReferences,
    testing::Values(
        TReferenceCase{"DE89370400440532013000", true, false, false},
        TReferenceCase{"de89 3704 0044 0532 0130 00", true, false, false},
        TReferenceCase{"GB82WEST12345698765432", true, false, false},
        TReferenceCase{"NO9386011117947", true, false, false},  // shortest IBAN in use
        TReferenceCase{"MT84MALT011000012345MTLCAST001S", true, false, false},
        TReferenceCase{"DE543704004405320130001", false, false, false},    // passes the check, one digit too many
        TReferenceCase{"TR23000610051978645784132", false, false, false},  // no SEPA country
        TReferenceCase{"DE88370400440532013000", false, false, false},     // check digits off by one
        TReferenceCase{"DE8937040044053201300", false, false, false},      // one digit missing
        TReferenceCase{"DE89-3704-0044-0532-0130-00", false, false, false},
        TReferenceCase{"1234567", false, false, false},  // a domestic account number
        TReferenceCase{"RF18539007547034", false, true, false},
        TReferenceCase{"rf18 5390 0754 7034", false, true, false}, TReferenceCase{"RF6518K5", false, true, false},
        TReferenceCase{"RF081234567890ABCDEFGHIJK", false, true, false},    // 25 characters, the most allowed
        TReferenceCase{"RF311234567890ABCDEFGHIJKL", false, false, false},  // passes the check but too long
        TReferenceCase{"RF19539007547034", false, false, false}, TReferenceCase{"RF18", false, false, false},
        TReferenceCase{"COBADEFFXXX", false, false, true}, TReferenceCase{"cobadeff", false, false, true},
        TReferenceCase{"COBADEFFXX", false, false, false}, TReferenceCase{"C0BADEFF", false, false, false}),
    [](const auto& info) { return SpelledCaseName(info.param.Text); });  // a zero in the institution code

// The payload of the sample invoice: seller "Muster GmbH", first account with IBAN and BIC,
// means 58, EUR 11,90 due, invoice number R-2025-001, no remittance text.
const std::string kHead = "BCD\n002\n1\nSCT\n";

// One named change to the sample invoice, paired with the exact payload text and the reason
// fragment expected from it.
struct TPayloadCase {
    const char* Name;
    std::function<void(TXInvoice&)> Change;
    std::string Payload;  // empty: no code
    std::string Reason;   // a part of the debug reason; empty: none
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const TPayloadCase& c)
{
    return out << testing::PrintToString(c.Name);
}

class GiroCodePayload : public testing::TestWithParam<TPayloadCase> {};

TEST_P(GiroCodePayload, FieldsConditionsAndReasons)
{
    TXInvoice inv = SampleInvoice();
    // Each case changes its own fresh copy of the sample, so no change carries over into another
    // case.
    GetParam().Change(inv);
    const TGiroCodePayload payload = BuildGiroCodePayload(inv);
    EXPECT_EQ(payload.Text, GetParam().Payload);
    // An empty expected Reason demands an empty reason. Otherwise only a substring is matched, so
    // the cases do not pin the reason's full wording.
    if (GetParam().Reason.empty())
        EXPECT_EQ(payload.Reason, "");
    else
        EXPECT_NE(payload.Reason.find(GetParam().Reason), std::string::npos) << payload.Reason;
}

// After the amount come an empty line, a line for a structured reference and a line for remittance
// text. The plain sample leaves the reference line empty and uses the invoice number as the text,
// while a structured reference ends the payload with no text line after it.
const std::string kSample = kHead + "COBADEFFXXX\nMuster GmbH\nDE89370400440532013000\nEUR11.90\n\n\nR-2025-001";

// Means codes 58, 30 and 42 give the sample payload, and 59, 48 or an empty code give none.
// Amounts run from 0.01 to 999999999.99 with two decimals, so 1234.5 becomes 1234.50, while 0,
// 0.004, negatives and 1e9 are refused. A malformed BIC is dropped with a reason but the code is
// still built. Remittance text is trimmed and its CR-LF plus indentation joined by one blank, and
// a failed creditor reference is kept as plain text. A currency other than EUR and the credit note
// type 381 both prevent the code.
INSTANTIATE_TEST_SUITE_P(
    Cases, GiroCodePayload,
    testing::Values(
        TPayloadCase{"Plain", [](TXInvoice&) {}, kSample, ""},
        TPayloadCase{"MeansCreditTransfer", [](TXInvoice& i) { i.PaymentMeansCode = "30"; }, kSample, ""},
        TPayloadCase{"MeansBankAccount", [](TXInvoice& i) { i.PaymentMeansCode = "42"; }, kSample, ""},
        TPayloadCase{"PrintedIbanAndBic",
                     [](TXInvoice& i) {
                         // A spaced lower-case IBAN and an 8-character lower-case BIC come out
                         // compacted and upper-cased, with the BIC kept at 8 characters.
                         i.Accounts[0] = {"de89 3704 0044 0532 0130 00", "", "cobadeff"};
                     },
                     kHead + "COBADEFF\nMuster GmbH\nDE89370400440532013000\nEUR11.90\n\n\nR-2025-001", ""},
        TPayloadCase{"NoBic", [](TXInvoice& i) { i.Accounts[0].Bic = ""; },
                     kHead + "\nMuster GmbH\nDE89370400440532013000\nEUR11.90\n\n\nR-2025-001", ""},
        TPayloadCase{"MalformedBicLeftOut", [](TXInvoice& i) { i.Accounts[0].Bic = "COBA DE"; },
                     kHead + "\nMuster GmbH\nDE89370400440532013000\nEUR11.90\n\n\nR-2025-001", "BIC COBA DE"},
        TPayloadCase{"PayeeBeforeSeller",
                     [](TXInvoice& i) {
                         // The payee's name wins over the seller's, so the umlauted seller name
                         // never reaches the payload.
                         i.Payee.Name = "Factoring Bank AG";
                         i.Seller.Name = "Müller & Söhne";
                     },
                     kHead + "COBADEFFXXX\nFactoring Bank AG\nDE89370400440532013000\nEUR11.90\n\n\nR-2025-001", ""},
        TPayloadCase{"SellerTradingNameWhenNoName",
                     [](TXInvoice& i) {
                         // With the seller's name empty the trading name is used, umlauts and ß
                         // kept as they are.
                         i.Seller.Name = "";
                         i.Seller.TradingName = "Bäckerei Groß";
                     },
                     kHead + "COBADEFFXXX\nBäckerei Groß\nDE89370400440532013000\nEUR11.90\n\n\nR-2025-001", ""},
        TPayloadCase{
            "RemittanceTextOnOneLine",
            [](TXInvoice& i) { i.RemittanceInfo = "  Kunde 4711\r\n  Rechnung R-2025-001  "; },
            kHead + "COBADEFFXXX\nMuster GmbH\nDE89370400440532013000\nEUR11.90\n\n\nKunde 4711 Rechnung R-2025-001",
            ""},
        TPayloadCase{"CreditorReferenceStructured", [](TXInvoice& i) { i.RemittanceInfo = "rf18 5390 0754 7034"; },
                     kHead + "COBADEFFXXX\nMuster GmbH\nDE89370400440532013000\nEUR11.90\n\nRF18539007547034", ""},
        TPayloadCase{"WrongCreditorReferenceAsText", [](TXInvoice& i) { i.RemittanceInfo = "RF19 5390 0754 7034"; },
                     kHead + "COBADEFFXXX\nMuster GmbH\nDE89370400440532013000\nEUR11.90\n\n\nRF19 5390 0754 7034", ""},
        TPayloadCase{"SmallestAmount", [](TXInvoice& i) { i.DuePayable = 0.01; },
                     kHead + "COBADEFFXXX\nMuster GmbH\nDE89370400440532013000\nEUR0.01\n\n\nR-2025-001", ""},
        TPayloadCase{"LargestAmount", [](TXInvoice& i) { i.DuePayable = 999999999.99; },
                     kHead + "COBADEFFXXX\nMuster GmbH\nDE89370400440532013000\nEUR999999999.99\n\n\nR-2025-001", ""},
        TPayloadCase{"AmountRoundedToCents", [](TXInvoice& i) { i.DuePayable = 1234.5; },
                     kHead + "COBADEFFXXX\nMuster GmbH\nDE89370400440532013000\nEUR1234.50\n\n\nR-2025-001", ""},
        TPayloadCase{"FirstOfSeveralAccounts",
                     [](TXInvoice& i) {
                         // A valid second account is ignored while the first is usable, so the
                         // payload still equals kSample.
                         i.Accounts.push_back({"GB82WEST12345698765432", "", "WESTGB22"});
                     },
                     kSample, ""},
        TPayloadCase{"FirstAccountInvalidSecondNotTried",
                     [](TXInvoice& i) {
                         // The invalid account placed first decides the outcome: no code is built,
                         // and the reason names its IBAN, even though the valid sample account
                         // follows it.
                         i.Accounts.insert(i.Accounts.begin(), TXAccount{"DE88370400440532013000", "", ""});
                     },
                     "", "IBAN DE88370400440532013000"},
        TPayloadCase{"WrongIbanChecksum", [](TXInvoice& i) { i.Accounts[0].Iban = "DE88370400440532013000"; }, "",
                     "IBAN"},
        TPayloadCase{"DomesticAccountNumber", [](TXInvoice& i) { i.Accounts[0].Iban = "0532013000"; }, "", "IBAN"},
        TPayloadCase{"NoAccount", [](TXInvoice& i) { i.Accounts.clear(); }, "", "kein Konto"},
        TPayloadCase{"DirectDebit", [](TXInvoice& i) { i.PaymentMeansCode = "59"; }, "", "Zahlungsart 59"},
        TPayloadCase{"Card", [](TXInvoice& i) { i.PaymentMeansCode = "48"; }, "", "Zahlungsart 48"},
        TPayloadCase{"NoMeans", [](TXInvoice& i) { i.PaymentMeansCode = ""; }, "", "Zahlungsart"},
        TPayloadCase{"NotEuro", [](TXInvoice& i) { i.Currency = "CHF"; }, "", "Währung CHF"},
        TPayloadCase{"NothingDue", [](TXInvoice& i) { i.DuePayable = 0; }, "", "Zahlbetrag"},
        TPayloadCase{"LessThanACent", [](TXInvoice& i) { i.DuePayable = 0.004; }, "", "Zahlbetrag"},
        TPayloadCase{"Negative", [](TXInvoice& i) { i.DuePayable = -11.9; }, "", "Zahlbetrag"},
        TPayloadCase{"AboveTheLimit", [](TXInvoice& i) { i.DuePayable = 1e9; }, "", "Zahlbetrag"},
        TPayloadCase{"CreditNote", [](TXInvoice& i) { i.TypeCode = "381"; }, "", "Gutschrift"},
        TPayloadCase{"NoName",
                     [](TXInvoice& i) {
                         // With neither a name nor a trading name there is no name to put in the
                         // payload, so no code is built.
                         i.Seller.Name = "";
                         i.Seller.TradingName = "";
                     },
                     "", "Name"}),
    [](const testing::TestParamInfo<TPayloadCase>& info) { return std::string(info.param.Name); });

std::string Repeat(const std::string& piece, size_t count)
{
    // Appends count copies of piece; a count of 0 gives an empty string.
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(GiroCodeShortening, NameAndTextAreCutToTheirCharacterLimits)
{
    TXInvoice inv = SampleInvoice();
    // Ä takes two bytes, so the name is 71 characters in 72 bytes. The expected name stops after
    // B, at 70 characters, which shows the cut counts characters rather than bytes.
    inv.Seller.Name = "Ä" + Repeat("a", 68) + "BC";  // characters count, not bytes
    inv.RemittanceInfo = Repeat("x", 139) + "yz";
    // 139 x's plus y and z make 141 characters; the text is cut to 140, ending in y.
    EXPECT_EQ(BuildGiroCodePayload(inv).Text, kHead + "COBADEFFXXX\nÄ" + Repeat("a", 68) + "B\n" +
                                                  "DE89370400440532013000\nEUR11.90\n\n\n" + Repeat("x", 139) + "y");
}

TEST(GiroCodeShortening, MultiByteTextFitsTheByteLimitWithoutTouchingIbanOrAmount)
{
    TXInvoice inv = SampleInvoice();
    inv.Seller.Name = Repeat("€", 70);      // 210 bytes
    inv.RemittanceInfo = Repeat("ü", 140);  // 280 bytes
    inv.DuePayable = 999999999.99;
    const std::string text = BuildGiroCodePayload(inv).Text;
    // At their character limits, 70 € signs and 140 ü's would push the payload past
    // kGiroCodeMaxBytes, so the builder must shorten further by bytes. The slack of 3 matches one
    // € that no longer fits.
    ASSERT_LE(text.size(), kGiroCodeMaxBytes);
    EXPECT_GE(text.size(), kGiroCodeMaxBytes - 3) << "shortened more than needed";

    const std::string fixedBefore = kHead + "COBADEFFXXX\n";
    // rfind at position 0 works as a prefix test: the head lines and the BIC come through
    // unchanged.
    ASSERT_EQ(text.rfind(fixedBefore, 0), 0u);
    const size_t nameEnd = text.find('\n', fixedBefore.size());
    const std::string name = text.substr(fixedBefore.size(), nameEnd - fixedBefore.size());
    const std::string middle = "\nDE89370400440532013000\nEUR999999999.99\n\n\n";
    // IBAN, the largest amount and the empty lines must follow the name byte for byte, so only the
    // name and the text gave up room.
    ASSERT_EQ(text.compare(nameEnd, middle.size(), middle), 0) << text;
    const std::string remittance = text.substr(nameEnd + middle.size());
    // Both gave up characters, whole ones, and about evenly.
    EXPECT_EQ(name, Repeat("€", Utf8ToCodePoints(name).size()));
    EXPECT_EQ(remittance, Repeat("ü", Utf8ToCodePoints(remittance).size()));
    EXPECT_LT(name.size(), 210u);
    EXPECT_LT(remittance.size(), 280u);
    // The two byte lengths differ by at most 3, about one € or one and a half ü.
    EXPECT_LE(name.size() > remittance.size() ? name.size() - remittance.size() : remittance.size() - name.size(), 3u);
}

TEST(GiroCodeShortening, StructuredReferenceLeavesTheWholeRoomToTheName)
{
    TXInvoice inv = SampleInvoice();
    inv.Seller.Name = Repeat("€", 70);
    // The reference is 25 characters, the most the reference check accepts. It takes its own line
    // and no text line follows, so the 210-byte name stays whole.
    inv.RemittanceInfo = "RF081234567890ABCDEFGHIJK";
    const std::string text = BuildGiroCodePayload(inv).Text;
    EXPECT_EQ(text, kHead + "COBADEFFXXX\n" + Repeat("€", 70) +
                        "\nDE89370400440532013000\nEUR11.90\n\nRF081234567890ABCDEFGHIJK");
}

}  // namespace
