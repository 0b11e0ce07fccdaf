// The display methods of the invoice and the routines on parties and addresses.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "model/Invoice.h"

namespace {

// TypeCode and PartialAsInvoice are the inputs. The other fields are the expected results of
// IsCreditNote, DocTypeOverridden and DocTypeText.
struct TDocTypeCase {
    const char* TypeCode;
    bool PartialAsInvoice;
    bool CreditNote;
    bool Overridden;
    const char* Text;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const TDocTypeCase& c)
{
    // PrintToString quotes the code, so an empty code and one with a trailing blank stay visible
    // in the listing.
    return out << testing::PrintToString(c.TypeCode);
}

class DocTypeTest : public testing::TestWithParam<TDocTypeCase> {};

// The cases show the following. Code 326 reads "Teilrechnung" unless the switch is set; then it
// reads "Rechnung" and counts as overridden. The switch changes nothing for 381 or for an empty
// code. "381 " with a trailing blank is not recognised, so the code is compared untrimmed.
TEST_P(DocTypeTest, CodeAndSwitchGiveTheDisplayedType)
{
    const TDocTypeCase& c = GetParam();
    TXInvoice invoice;
    invoice.TypeCode = c.TypeCode;
    invoice.PartialAsInvoice = c.PartialAsInvoice;
    EXPECT_EQ(invoice.IsCreditNote(), c.CreditNote);
    EXPECT_EQ(invoice.DocTypeOverridden(), c.Overridden);
    EXPECT_EQ(invoice.DocTypeText(), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Cases, DocTypeTest,
                         testing::Values(TDocTypeCase{"326", false, false, false, "Teilrechnung"},
                                         TDocTypeCase{"326", true, false, true, "Rechnung"},
                                         TDocTypeCase{"381", true, true, false, "Gutschrift"},
                                         TDocTypeCase{"384", false, false, false, "Rechnungskorrektur"},
                                         TDocTypeCase{"261", false, true, false, "Storno"},
                                         TDocTypeCase{"262", false, true, false, "Sammelgutschrift"},
                                         TDocTypeCase{"396", false, true, false, "Factoring-Gutschrift"},
                                         TDocTypeCase{"532", false, true, false, "Spediteursgutschrift"},
                                         TDocTypeCase{"381 ", false, false, false, "Rechnung"},
                                         TDocTypeCase{"", false, false, false, "Rechnung"},
                                         TDocTypeCase{"", true, false, false, "Rechnung"}),
                         [](const auto& info) {
                             // The two "326" cases and the two empty-code cases differ only in
                             // their flags. The suffixes give each of them a distinct test name.
                             return SpelledCaseName(info.param.TypeCode) +
                                    (info.param.PartialAsInvoice ? "_PartialAsInvoice" : "") +
                                    (info.param.CreditNote ? "_CreditNote" : "") +
                                    (info.param.Overridden ? "_Overridden" : "");
                         });

struct TProfileCase {
    const char* CustomizationId;
    const char* Text;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const TProfileCase& c)
{
    return out << testing::PrintToString(c.CustomizationId);
}

class ProfileTextTest : public testing::TestWithParam<TProfileCase> {};

// ProcessId is the same for every case, so the expected text depends on CustomizationId alone. The
// cases show the following. Matching ignores case. A version number is taken from the identifier's
// tail, and an extension suffix is named. An empty identifier reads "unbekannt", and an unknown
// one is shown verbatim.
TEST_P(ProfileTextTest, NamesTheProfile)
{
    TXInvoice invoice;
    invoice.CustomizationId = GetParam().CustomizationId;
    invoice.ProcessId = "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0";
    EXPECT_EQ(invoice.ProfileText(), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileTextTest,
    testing::Values(
        TProfileCase{"", "unbekannt"}, TProfileCase{"URN:CEN.EU:EN16931:2017", "EN 16931"},
        TProfileCase{"urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0", "XRechnung 3.0"},
        TProfileCase{"urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0#conformant#"
                     "urn:xeinkauf.de:kosit:extension:xrechnung_3.0",
                     "XRechnung 3.0 (Extension)"},
        TProfileCase{"urn:cen.eu:en16931:2017#compliant#urn:XEINKAUF.DE:KOSIT:XRECHNUNG_2.3", "XRechnung 2.3"},
        TProfileCase{"urn:xrechnung", "XRechnung"},
        TProfileCase{"urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0",
                     "Peppol BIS Billing 3.0"},
        TProfileCase{"urn:cen.eu:en16931:2017#conformant#urn:factur-x.eu:1p0:extended", "ZUGFeRD EXTENDED"},
        TProfileCase{"urn:factur-x.eu:1p0:basicwl", "ZUGFeRD BASIC WL"},
        TProfileCase{"urn:cen.eu:en16931:2017#compliant#urn:factur-x.eu:1p0:basic", "ZUGFeRD BASIC"},
        TProfileCase{"urn:factur-x.eu:1p0:minimum", "ZUGFeRD MINIMUM"},
        TProfileCase{"urn:example:Custom", "urn:example:Custom"}),
    [](const auto& info) { return CaseName({info.param.CustomizationId}); });

// Setting only the subdivision leaves the address empty. The loop then fills each of the six other
// fields in a fresh address, one at a time through a member pointer, and each one alone makes it
// non-empty.
TEST(PartyRoutinesTest, AddressIsEmptyIgnoresOnlyTheSubdivision)
{
    TXAddress address;
    EXPECT_TRUE(AddressIsEmpty(address));
    address.Subdivision = "Bayern";
    EXPECT_TRUE(AddressIsEmpty(address));
    for (std::string TXAddress::*field : {&TXAddress::Line1, &TXAddress::Line2, &TXAddress::Line3, &TXAddress::Zip,
                                          &TXAddress::City, &TXAddress::Country}) {
        TXAddress filled;
        filled.*field = "x";
        EXPECT_FALSE(AddressIsEmpty(filled));
    }
}

// Tax and legal ids, endpoint, contact name and subdivision together still leave a party empty.
// Any one of name, trading name, global id, an entry in Ids or a city makes it non-empty.
TEST(PartyRoutinesTest, PartyIsEmptyLooksAtNamesGlobalIdIdsAndAddressOnly)
{
    TXParty party;
    party.VatId = "DE123456789";
    party.TaxNo = "123/456/789";
    party.LegalId = "HRB 1";
    party.EndpointId = "a@b.example";
    party.ContactName = "Erika";
    party.Address.Subdivision = "Bayern";
    EXPECT_TRUE(PartyIsEmpty(party));

    TXParty named;
    named.Name = "ACME";
    TXParty trading;
    trading.TradingName = "ACME";
    TXParty global;
    global.GlobalId = "4000001123452";
    TXParty withId;
    withId.Ids.push_back("K-1");
    TXParty located;
    located.Address.City = "Köln";
    for (const TXParty& p : {named, trading, global, withId, located})
        EXPECT_FALSE(PartyIsEmpty(p));
}

// The name wins over the trading name. The trading name is used only while the name is empty, and
// with both empty the result is "".
TEST(PartyRoutinesTest, DisplayNameFallsBackToTradingName)
{
    TXParty party;
    EXPECT_EQ(PartyDisplayName(party), "");
    party.TradingName = "Müller Werkzeuge";
    EXPECT_EQ(PartyDisplayName(party), "Müller Werkzeuge");
    party.Name = "Müller & Söhne GmbH";
    EXPECT_EQ(PartyDisplayName(party), "Müller & Söhne GmbH");
}

// A default invoice is UBL and has IssueDate 0, meaning no date.
TEST(InvoiceTest, SyntaxTextAndEmptyState)
{
    TXInvoice invoice;
    EXPECT_EQ(invoice.Syntax, TXSyntax::sxUBL);
    EXPECT_EQ(invoice.SyntaxText(), "UBL 2.1");
    EXPECT_FALSE(invoice.PartialAsInvoice);
    EXPECT_EQ(invoice.IssueDate, 0);
    invoice.Syntax = TXSyntax::sxCII;
    EXPECT_EQ(invoice.SyntaxText(), "UN/CEFACT CII");
}

}  // namespace

// A code is split off only when the note starts with '#', has exactly three characters up to the
// next '#' and has text after it. Characters are counted, not bytes, so "ÄÖÜ" qualifies. The
// remaining text is not trimmed. In every other case the code is empty and the whole note is the
// text, as with "#A#C#Text", whose first segment is a single character.
TEST(InvoiceTest, NoteSubjectCodeIsSplitOnlyFromAThreeCharacterCodeWithText)
{
    const struct {
        const char* Note;
        const char* Code;
        const char* Text;
    } cases[] = {
        {"#AAI#Bitte zahlen Sie bis Monatsende.", "AAI", "Bitte zahlen Sie bis Monatsende."},
        {"#ÄÖÜ# Text ", "ÄÖÜ", " Text "},  // three characters, six bytes
        {"#AB#Text", "", "#AB#Text"},
        {"#ABCD#Text", "", "#ABCD#Text"},
        {"#A#C#Text", "", "#A#C#Text"},
        {"#ADU#", "", "#ADU#"},
        {"AAI#Text", "", "AAI#Text"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const TXNoteParts parts = SplitNoteSubject(c.Note);
        EXPECT_EQ(parts.SubjectCode, c.Code) << c.Note;
        EXPECT_EQ(parts.Text, c.Text) << c.Note;
    }
}
