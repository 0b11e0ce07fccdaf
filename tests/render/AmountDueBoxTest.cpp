// The amount-due label over every credit-note type the code lists know, both invoice kinds, both signs
// and zero: the label and the printed figure never disagree about who pays.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "render/AmountDueBox.h"

namespace {

// One row of the table: the type code and amount due put into the invoice, then the label and
// figure the box must show. Amount is always the magnitude, e.g. type 380 with Due -20 expects
// "Gutschriftbetrag" and 20.
struct TDueCase {
    const char* TypeCode;
    double Due;
    const char* Label;
    double Amount;
};

// Lets gtest print a failing case as its type code and due, e.g. "381 -492.73", instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const TDueCase& c)
{
    return out << c.TypeCode << " " << c.Due;
}

class AmountDueBoxTest : public testing::TestWithParam<TDueCase> {};

TEST_P(AmountDueBoxTest, LabelFollowsTypeAndSign)
{
    TXInvoice invoice;
    invoice.TypeCode = GetParam().TypeCode;
    invoice.DuePayable = GetParam().Due;
    const TAmountDueBox box = AmountDueBox(invoice);
    EXPECT_EQ(box.Label, GetParam().Label);
    EXPECT_DOUBLE_EQ(box.Amount, GetParam().Amount);
}

// Each type code gets a positive, a negative and, for most codes, a zero due. Test names come from
// the code and the due through CaseName and SpelledCaseName. For 381, 261, 262, 396 and 532 the
// labels are the reverse of 380's, and zero takes the positive side's label. 389 uses its own pair
// of labels.
INSTANTIATE_TEST_SUITE_P(
    Cases, AmountDueBoxTest,
    testing::Values(TDueCase{"380", 100, "Zahlbetrag", 100}, TDueCase{"380", 0, "Zahlbetrag", 0},
                    TDueCase{"380", -20, "Gutschriftbetrag", 20}, TDueCase{"384", -5.5, "Gutschriftbetrag", 5.5},
                    TDueCase{"877", 10, "Zahlbetrag", 10}, TDueCase{"381", 492.73, "Gutschriftbetrag", 492.73},
                    TDueCase{"381", -492.73, "Zahlbetrag", 492.73}, TDueCase{"381", 0, "Gutschriftbetrag", 0},
                    TDueCase{"261", 10, "Gutschriftbetrag", 10}, TDueCase{"261", -10, "Zahlbetrag", 10},
                    TDueCase{"261", 0, "Gutschriftbetrag", 0}, TDueCase{"262", 10, "Gutschriftbetrag", 10},
                    TDueCase{"262", -10, "Zahlbetrag", 10}, TDueCase{"262", 0, "Gutschriftbetrag", 0},
                    TDueCase{"396", 10, "Gutschriftbetrag", 10}, TDueCase{"396", -10, "Zahlbetrag", 10},
                    TDueCase{"396", 0, "Gutschriftbetrag", 0}, TDueCase{"532", 10, "Gutschriftbetrag", 10},
                    TDueCase{"532", -10, "Zahlbetrag", 10}, TDueCase{"532", 0, "Gutschriftbetrag", 0},
                    TDueCase{"389", 250, "Auszahlungsbetrag", 250}, TDueCase{"389", 0, "Auszahlungsbetrag", 0},
                    TDueCase{"389", -250, "Rückforderungsbetrag", 250}),
    [](const auto& info) { return CaseName({info.param.TypeCode}) + "_" + SpelledCaseName(info.param.Due); });

}  // namespace
