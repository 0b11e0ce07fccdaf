// German names of codes: hits, the fallback of each list, and where case matters.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "model/CodeLists.h"

namespace {

// One lookup to test. List labels the function in test names and messages, and Name calls it on
// Code.
struct TCodeCase {
    const char* List;
    std::function<std::string(const std::string&)> Name;
    const char* Code;
    const char* Expected;
};

// Makes gtest print a case as List("Code").
std::ostream& operator<<(std::ostream& out, const TCodeCase& c)
{
    return out << c.List << "(\"" << c.Code << "\")";
}

class CodeListTest : public testing::TestWithParam<TCodeCase> {};

TEST_P(CodeListTest, GivesTheGermanNameOrTheFallback)
{
    EXPECT_EQ(GetParam().Name(GetParam().Code), GetParam().Expected);
}

// AllowanceReasonName takes true for charges and false for allowances. These wrappers fix the flag
// so both fit the Name field.
const auto charge = [](const std::string& code) { return AllowanceReasonName(code, true); };
const auto allowance = [](const std::string& code) { return AllowanceReasonName(code, false); };

// DocTypeName falls back to Rechnung for unknown and empty codes and for a code with a leading
// blank. Scheme, unit and country codes ignore case; payment means, VAT categories and charge
// reasons do not. Unknown or wrongly cased codes come back unchanged, except schemes and reasons,
// which give an empty name. The same reason code can mean an allowance but nothing as a charge. C6
// does not match C62, and three-letter DEU stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodeListTest,
    testing::Values(
        TCodeCase{"DocTypeName", DocTypeName, "999", "Rechnung"}, TCodeCase{"DocTypeName", DocTypeName, "", "Rechnung"},
        TCodeCase{"DocTypeName", DocTypeName, "326", "Teilrechnung"},
        TCodeCase{"DocTypeName", DocTypeName, "389", "Gutschrift (Selbstfakturierung)"},
        TCodeCase{"DocTypeName", DocTypeName, "261", "Storno"},
        TCodeCase{"DocTypeName", DocTypeName, " 381", "Rechnung"},
        TCodeCase{"DocTypeName", DocTypeName, "387", "Mietrechnung"},
        TCodeCase{"DocTypeName", DocTypeName, "575", "Versicherungsrechnung"},
        TCodeCase{"IdentifierSchemeName", IdentifierSchemeName, "EM", "E-Mail"},
        TCodeCase{"IdentifierSchemeName", IdentifierSchemeName, "em", "E-Mail"},
        TCodeCase{"IdentifierSchemeName", IdentifierSchemeName, "0204", "Leitweg-ID"},
        TCodeCase{"IdentifierSchemeName", IdentifierSchemeName, "0088", "GLN"},
        TCodeCase{"IdentifierSchemeName", IdentifierSchemeName, "0189", ""},
        TCodeCase{"IdentifierSchemeName", IdentifierSchemeName, "", ""},
        TCodeCase{"PaymentMeansName", PaymentMeansName, "58", "SEPA-Überweisung"},
        TCodeCase{"PaymentMeansName", PaymentMeansName, "31", "Überweisung (Debit Transfer)"},
        TCodeCase{"PaymentMeansName", PaymentMeansName, "1", "nicht festgelegt"},
        TCodeCase{"PaymentMeansName", PaymentMeansName, "ZZZ", "gegenseitig vereinbart"},
        TCodeCase{"PaymentMeansName", PaymentMeansName, "zzz", "zzz"},
        TCodeCase{"PaymentMeansName", PaymentMeansName, "", ""},
        TCodeCase{"VatCategoryName", VatCategoryName, "AE", "Steuerschuldnerschaft des Leistungsempfängers"},
        TCodeCase{"VatCategoryName", VatCategoryName, "M", "IPSI (Ceuta/Melilla)"},
        TCodeCase{"VatCategoryName", VatCategoryName, "s", "s"}, TCodeCase{"VatCategoryName", VatCategoryName, "", ""},
        TCodeCase{"AllowanceReasonName/allowance", allowance, "95", "Rabatt"},
        TCodeCase{"AllowanceReasonName/charge", charge, "95", ""},
        TCodeCase{"AllowanceReasonName/charge", charge, "FC", "Frachtkosten"},
        TCodeCase{"AllowanceReasonName/allowance", allowance, "FC", ""},
        TCodeCase{"AllowanceReasonName/charge", charge, "AAA", "Telekommunikation"},
        TCodeCase{"AllowanceReasonName/charge", charge, "fc", ""},
        TCodeCase{"AllowanceReasonName/allowance", allowance, "62", "Sonderrabatt"},
        TCodeCase{"AllowanceReasonName/allowance", allowance, "100", "Sonderrabatt"},
        TCodeCase{"AllowanceReasonName/allowance", allowance, "65", "Produktionsfehler"},
        TCodeCase{"AllowanceReasonName/allowance", allowance, "", ""},
        TCodeCase{"UnitCodeName", UnitCodeName, "h87", "Stk"}, TCodeCase{"UnitCodeName", UnitCodeName, "C62", "Stk"},
        TCodeCase{"UnitCodeName", UnitCodeName, "MTK", "m²"}, TCodeCase{"UnitCodeName", UnitCodeName, "mtq", "m³"},
        TCodeCase{"UnitCodeName", UnitCodeName, "XCT", "Karton"}, TCodeCase{"UnitCodeName", UnitCodeName, "P1", "%"},
        TCodeCase{"UnitCodeName", UnitCodeName, "XBG", "Beutel"}, TCodeCase{"UnitCodeName", UnitCodeName, "XYZ", "XYZ"},
        TCodeCase{"UnitCodeName", UnitCodeName, "C6", "C6"}, TCodeCase{"UnitCodeName", UnitCodeName, "", ""},
        TCodeCase{"CountryName", CountryName, "de", "Deutschland"},
        TCodeCase{"CountryName", CountryName, "AT", "Österreich"},
        TCodeCase{"CountryName", CountryName, "gb", "Vereinigtes Königreich"},
        TCodeCase{"CountryName", CountryName, "TR", "Türkei"}, TCodeCase{"CountryName", CountryName, "JP", "JP"},
        TCodeCase{"CountryName", CountryName, "DEU", "DEU"}, TCodeCase{"CountryName", CountryName, "", ""}),
    [](const auto& info) { return CaseName({info.param.List}) + "_" + SpelledCaseName(info.param.Code); });

// DocTypeName gives Rechnung for 999 only through its fallback, so IsNamedDocType is what tells
// such codes from listed ones like 380 and 387.
TEST(CodeListTest, TellsANamedDocumentTypeFromTheFallback)
{
    EXPECT_TRUE(IsNamedDocType("380"));
    EXPECT_TRUE(IsNamedDocType("387"));
    EXPECT_FALSE(IsNamedDocType("999"));
    EXPECT_FALSE(IsNamedDocType(""));
}

}  // namespace
