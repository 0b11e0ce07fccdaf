// Discount-term codes in the payment terms become German sentences; free text and unreadable code
// lines stay as they were written.
#include <gtest/gtest.h>

#include "render/PaymentTermsText.h"

namespace {

// One row: the raw payment-terms text and the exact text expected back.
struct TTermsCase {
    const char* Name;
    const char* Terms;
    const char* Expected;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const TTermsCase& c)
{
    // Only the name is printed, so the test list and failure messages show it instead of the
    // struct's raw bytes.
    return out << testing::PrintToString(c.Name);
}

class PaymentTermsTextTest : public testing::TestWithParam<TTermsCase> {};

TEST_P(PaymentTermsTextTest, ReadsTheCodes)
{
    TPaymentTermsContext context;
    // Due dates count from 27.06.2016: TAGE=7 gives 04.07.2016, 14 gives 11.07.2016, 30 gives
    // 27.07.2016.
    context.BaseDate = EncodeDate(2016, 6, 27);
    // 2 % of 2594.20 is 51.884, shown as 51,88 EUR; 2594.20 − 51.88 leaves 2.542,32 EUR.
    context.AmountDue = 2594.20;
    context.Currency = "EUR";
    EXPECT_EQ(PaymentTermsText(GetParam().Terms, context), GetParam().Expected);
}

// Each code becomes its own output line, a zero percent becomes "Ohne Abzug zahlbar", a line
// ending "\r\n" or a trailing break is normalised, and a line with a missing key, a comma decimal,
// an unknown key or fractional days comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentTermsTextTest,
    testing::Values(
        TTermsCase{"OnTheAmountDue", "#SKONTO#TAGE=7#PROZENT=2.00#",
                   "2 % Skonto bei Zahlung bis 04.07.2016: 51,88 EUR, zu zahlen 2.542,32 EUR"},
        TTermsCase{"OnABaseAmount", "#SKONTO#TAGE=14#PROZENT=3#BASISBETRAG=1000.00#",
                   "3 % Skonto auf 1.000,00 EUR bei Zahlung bis 11.07.2016: 30,00 EUR, zu zahlen 2.564,20 EUR"},
        TTermsCase{"SeveralTermsWithTrailingLineBreak",
                   "#SKONTO#TAGE=7#PROZENT=2.00#\n#SKONTO#TAGE=14#PROZENT=1.00#\n#SKONTO#TAGE=30#PROZENT=0.00#\n",
                   "2 % Skonto bei Zahlung bis 04.07.2016: 51,88 EUR, zu zahlen 2.542,32 EUR\n"
                   "1 % Skonto bei Zahlung bis 11.07.2016: 25,94 EUR, zu zahlen 2.568,26 EUR\n"
                   "Ohne Abzug zahlbar bis 27.07.2016: 2.594,20 EUR"},
        TTermsCase{"LateFee", "#VERZUG#TAGE=30#PROZENT=5.00#", "5 % Verzugszinsen bei Zahlung nach dem 27.07.2016"},
        TTermsCase{"FreeTextAroundTheCodeStays",
                   "Zahlbar ohne Abzug in 30 Tagen.\r\nBei Zahlung in 7 Tagen #SKONTO#TAGE=7#PROZENT=2.00# gewähren "
                   "wir Skonto.",
                   "Zahlbar ohne Abzug in 30 Tagen.\nBei Zahlung in 7 Tagen\n"
                   "2 % Skonto bei Zahlung bis 04.07.2016: 51,88 EUR, zu zahlen 2.542,32 EUR\ngewähren wir Skonto."},
        TTermsCase{"MissingPercentKeepsTheLine", "#SKONTO#TAGE=7#\nZweite Zeile", "#SKONTO#TAGE=7#\nZweite Zeile"},
        TTermsCase{"GermanDecimalCommaKeepsTheLine", "#SKONTO#TAGE=7#PROZENT=2,00#", "#SKONTO#TAGE=7#PROZENT=2,00#"},
        TTermsCase{"UnknownKeyKeepsTheLine", "#SKONTO#TAGE=7#PROZENT=2#RABATT=1#",
                   "#SKONTO#TAGE=7#PROZENT=2#RABATT=1#"},
        TTermsCase{"FractionalDaysKeepTheLine", "#SKONTO#TAGE=7.5#PROZENT=2#", "#SKONTO#TAGE=7.5#PROZENT=2#"},
        TTermsCase{"PlainText", "Zahlbar sofort, rein netto.", "Zahlbar sofort, rein netto."}),
    [](const testing::TestParamInfo<TTermsCase>& info) { return std::string(info.param.Name); });

// Without a base date no due date can be computed, so the day count is written out.
TEST(PaymentTermsTextTest, WithoutIssueDateTheDaysAreNamed)
{
    TPaymentTermsContext context;
    context.AmountDue = 100;
    context.Currency = "EUR";
    // 2 % of 100 is 2,00 EUR, leaving 98,00 EUR to pay.
    EXPECT_EQ(PaymentTermsText("#SKONTO#TAGE=10#PROZENT=2#", context),
              "2 % Skonto bei Zahlung innerhalb von 10 Tagen: 2,00 EUR, zu zahlen 98,00 EUR");
    // BASISBETRAG names the amount the rate applies to.
    EXPECT_EQ(PaymentTermsText("#VERZUG#TAGE=14#PROZENT=8#BASISBETRAG=100#", context),
              "8 % Verzugszinsen auf 100,00 EUR bei Zahlung nach mehr als 14 Tagen");
}

}  // namespace
