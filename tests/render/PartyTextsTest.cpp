// Identifiers with their scheme in words, the payment means line and the quantity a price refers to.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "render/PartyTexts.h"

namespace {

// Known schemes are named in words; an unknown code such as "0189" is shown in brackets, and an
// empty scheme leaves the bare identifier.
TEST(PartyTexts, IdentifierSchemesInWordsWhereKnown)
{
    EXPECT_EQ(IdentifierWithScheme("4000001123452", "0088"), "4000001123452 (GLN)");
    EXPECT_EQ(IdentifierWithScheme("991-12345-67", "0204"), "991-12345-67 (Leitweg-ID)");
    EXPECT_EQ(IdentifierWithScheme("rechnung@example.de", "EM"), "rechnung@example.de (E-Mail)");
    EXPECT_EQ(IdentifierWithScheme("12345", "0189"), "12345 (0189)");
    EXPECT_EQ(IdentifierWithScheme("12345", ""), "12345");
}

TEST(PartyTexts, PartyIdentifiersListEveryIdentifierOnce)
{
    TXParty party;
    // A default party yields no identifiers; once filled, the global id comes first, then Ids in
    // their order, then the legal id after "Register".
    EXPECT_TRUE(PartyIdentifiers(party).empty());
    party.GlobalId = "4000001123452";
    party.GlobalScheme = "0088";
    party.Ids = {"Lieferant 4711", "K-99"};
    party.LegalId = "HRB 1234";
    party.LegalScheme = "0002";
    EXPECT_EQ(PartyIdentifiers(party), (std::vector<std::string>{"4000001123452 (GLN)", "Lieferant 4711", "K-99",
                                                                 "Register HRB 1234 (SIRENE-Nummer (FR))"}));
}

struct TMeansCase {
    const char* Code;
    const char* Text;
    const char* Expected;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const TMeansCase& c)
{
    // Only Code is printed, so cases that share a code look alike in failure messages.
    return out << testing::PrintToString(c.Code);
}

class PaymentMeansLineTest : public testing::TestWithParam<TMeansCase> {};

TEST_P(PaymentMeansLineTest, DoesNotRepeatItself)
{
    // From the cases: text that already names the means, in any case or punctuation, is dropped;
    // other text follows after an en dash; an empty code shows the text alone.
    EXPECT_EQ(PaymentMeansLine(GetParam().Code, GetParam().Text), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentMeansLineTest,
    testing::Values(TMeansCase{"58", "", "SEPA-Überweisung"},
                    TMeansCase{"58", "Zahlung per SEPA Überweisung.", "SEPA-Überweisung"},
                    TMeansCase{"58", "sepa-überweisung", "SEPA-Überweisung"},
                    TMeansCase{"58", "SEPA credit transfer", "SEPA-Überweisung \u2013 SEPA credit transfer"},
                    TMeansCase{
                        "30", "Überweisung auf das Treuhandkonto der Kanzlei Müller bis Monatsende",
                        "Überweisung \u2013 Überweisung auf das Treuhandkonto der Kanzlei Müller bis Monatsende"},
                    TMeansCase{"", "Bar", "Bar"}),
    [](const auto& info) {
        // Both code and text go into the name, because "58" alone repeats across four cases and
        // test names must differ.
        return CaseName({info.param.Code, info.param.Text});
    });

TEST(PartyTexts, PriceBasisNamesBaseQuantityAndUnit)
{
    TXLine line;
    line.UnitCode = "H87";
    // Unit H87 reads "Stk"; a base quantity of 1 is left out, and 100 is shown.
    EXPECT_EQ(PriceBasisText(line), "je Stk");
    line.HasBaseQuantity = true;
    line.BaseQuantity = 1;
    EXPECT_EQ(PriceBasisText(line), "je Stk");
    line.BaseQuantity = 100;
    EXPECT_EQ(PriceBasisText(line), "je 100 Stk");
    line.BaseQuantityUnit = "KGM";
    // A base quantity unit, when set, replaces the line unit, and a blank line falls back to
    // "Einheit".
    EXPECT_EQ(PriceBasisText(line), "je 100 kg");
    line = TXLine();
    EXPECT_EQ(PriceBasisText(line), "je Einheit");
}

}  // namespace
