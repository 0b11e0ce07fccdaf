// Labels of the VAT breakdown and of document-level allowances and charges, over every VAT category.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "render/TotalsLabels.h"

namespace {

// HasRate false stands for a VAT row without a rate; the expected labels then ignore Rate, as the
// E and O cases show.
struct TVatCase {
    const char* Category;
    bool HasRate;
    double Rate;
    const char* Expected;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const TVatCase& c)
{
    return out << testing::PrintToString(c.Category);
}

class VatRowLabelTest : public testing::TestWithParam<TVatCase> {};

TEST_P(VatRowLabelTest, NamesCategoryRateAndBase)
{
    TXVat vat;
    vat.Category = GetParam().Category;
    vat.HasRate = GetParam().HasRate;
    vat.Rate = GetParam().Rate;
    // Every case uses the same base, so each expected label ends in "auf 8.477,81": the amount in
    // German form, with a dot for thousands and a decimal comma.
    vat.Basis = 8477.81;
    EXPECT_EQ(VatRowLabel(vat), GetParam().Expected);
}

// The cases cover each listed category with and without a rate. O never shows a rate, even when
// one is given. E shows "0 %" only when a rate is given. The unknown code X falls back to the code
// itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, VatRowLabelTest,
    testing::Values(
        TVatCase{"S", true, 19, "Umsatzsteuer 19 % auf 8.477,81"},
        TVatCase{"S", true, 7, "Umsatzsteuer 7 % auf 8.477,81"}, TVatCase{"Z", true, 0, "Nullsatz 0 % auf 8.477,81"},
        TVatCase{"E", true, 0, "Steuerbefreit 0 % auf 8.477,81"}, TVatCase{"E", false, 0, "Steuerbefreit auf 8.477,81"},
        TVatCase{"AE", true, 0, "Steuerschuldnerschaft des Leistungsempfängers 0 % auf 8.477,81"},
        TVatCase{"K", true, 0, "Innergemeinschaftliche Lieferung 0 % auf 8.477,81"},
        TVatCase{"G", true, 0, "Steuerfreie Ausfuhr 0 % auf 8.477,81"},
        TVatCase{"O", true, 0, "Nicht steuerbar auf 8.477,81"}, TVatCase{"O", false, 0, "Nicht steuerbar auf 8.477,81"},
        TVatCase{"L", true, 7, "IGIC (Kanaren) 7 % auf 8.477,81"},
        TVatCase{"M", true, 4, "IPSI (Ceuta/Melilla) 4 % auf 8.477,81"}, TVatCase{"X", true, 5, "X 5 % auf 8.477,81"}),
    [](const auto& info) {
        // Example: S with rate 19 is named "S_19", and O without a rate is "O_NoRate". The rate
        // suffix keeps apart the two S cases, the two E cases and the two O cases.
        return CaseName({info.param.Category}) +
               (info.param.HasRate ? "_" + SpelledCaseName(info.param.Rate) : "_NoRate");
    });

struct TAllowChargeCase {
    const char* Name;
    bool IsCharge;
    const char* Reason;
    const char* ReasonCode;
    double Percent;  // < 0: none
    double Base;     // < 0: none
    const char* Category;
    double Rate;  // < 0: none
    const char* Expected;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const TAllowChargeCase& c)
{
    return out << testing::PrintToString(c.Name);
}

class AllowChargeLabelTest : public testing::TestWithParam<TAllowChargeCase> {};

TEST_P(AllowChargeLabelTest, ShowsReasonPercentBaseAndVat)
{
    const TAllowChargeCase& c = GetParam();
    TXAllowCharge ac;
    ac.IsCharge = c.IsCharge;
    ac.Reason = c.Reason;
    ac.ReasonCode = c.ReasonCode;
    // An absent value still passes its negative number through, so a label that showed it would
    // fail; the label must rely on the Has flags alone.
    ac.HasPercent = c.Percent >= 0;
    ac.Percent = c.Percent;
    ac.HasBase = c.Base >= 0;
    ac.BaseAmount = c.Base;
    ac.VatCategory = c.Category;
    ac.HasVatRate = c.Rate >= 0;
    ac.VatRate = c.Rate;
    EXPECT_EQ(AllowChargeLabel(ac), c.Expected);
}

// The same percent in the reason, with or without a blank, is not repeated, while a different
// number keeps the given percent appended. An empty reason falls back to a text from the reason
// code, and otherwise to Nachlass or Zuschlag. Charges read "zzgl." and allowances "abzgl.", and a
// given base adds "von" and the amount. The VAT part shows "USt." with the rate for S, the
// category name for the others, no rate for O, and nothing without VAT data.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllowChargeLabelTest,
    testing::Values(
        TAllowChargeCase{"PercentInReasonOnce", false, "Rahmenvertragsrabatt 3 %", "", 3, 1000, "S", 19,
                         "abzgl. Rahmenvertragsrabatt 3 % von 1.000,00 (USt. 19 %)"},
        TAllowChargeCase{"PercentWithoutBlankInReason", false, "Rabatt 3%", "", 3, -1, "S", 19,
                         "abzgl. Rabatt 3% (USt. 19 %)"},
        TAllowChargeCase{"OtherNumberInReason", false, "Rabatt 13 %", "", 3, -1, "S", 19,
                         "abzgl. Rabatt 13 % 3 % (USt. 19 %)"},
        TAllowChargeCase{"BaseShowsWhatAHundredPercentMeans", false, "Rabatte", "", 100, 100.29, "S", 19,
                         "abzgl. Rabatte 100 % von 100,29 (USt. 19 %)"},
        TAllowChargeCase{"ReasonFromCode", false, "", "95", 10, -1, "S", 7, "abzgl. Rabatt 10 % (USt. 7 %)"},
        TAllowChargeCase{"ChargeOutsideCategoryS", true, "Fracht", "", -1, -1, "E", 0,
                         "zzgl. Fracht (Steuerbefreit 0 %)"},
        TAllowChargeCase{"ReverseCharge", false, "", "", -1, -1, "AE", 0,
                         "abzgl. Nachlass (Steuerschuldnerschaft des Leistungsempfängers 0 %)"},
        TAllowChargeCase{"NotSubjectHasNoRate", true, "", "", -1, -1, "O", 0, "zzgl. Zuschlag (Nicht steuerbar)"},
        TAllowChargeCase{"NoVatData", true, "Verpackung", "", -1, -1, "", -1, "zzgl. Verpackung"}),
    [](const testing::TestParamInfo<TAllowChargeCase>& info) { return std::string(info.param.Name); });

}  // namespace
