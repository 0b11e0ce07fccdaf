/*
 * Checks DrawTotals, the block that lists the line sum, allowances and charges, VAT rows, grand
 * total, prepaid amount, rounding and amount due. The Totals fixture copies the sample invoice and
 * lets each test edit it. It then draws the block into a fresh test frame and reads the recorded
 * page back. Labels sit at x 108 and amounts to the right of x 150; the helpers use this to pair a
 * label with its value by equal y. Page breaking is checked against the 268 mm limit, with the
 * first row on a new page at 27 mm.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "InvoiceFixtures.h"
#include "PageReader.h"
#include "TestFrame.h"
#include "render/InvoiceBlocks.h"

namespace {

class Totals : public testing::Test {
protected:
    TXInvoice Inv = SampleInvoice();
    // Replaced by each call to Drawn, so later checks on R, such as page counts, refer only to the
    // latest drawing.
    std::unique_ptr<TTestFrame> R;

    // Draws the totals block on a fresh page starting at `top`; returns the last page.
    TPageDrawing Drawn(double top = 120)
    {
        R = std::make_unique<TTestFrame>(Inv);
        R->Frame.MoveTo(top);
        DrawTotals(R->Frame, Inv);
        return R->LastPage();
    }

    // The labels of the totals column, in order.
    static std::vector<std::string> Labels(const TPageDrawing& page)
    {
        std::vector<std::string> labels;
        for (const TPageText& t : page.Texts)
            if (t.X == 108)
                labels.push_back(t.Text);
        return labels;
    }

    static const TPageText* ValueBeside(const TPageDrawing& page, const std::string& label)
    {
        const TPageText* l = page.Find(label);
        if (l == nullptr)
            return nullptr;
        for (const TPageText& t : page.Texts)
            if (t.Y == l->Y && t.X > 150)
                return &t;
        return nullptr;
    }
};

TEST_F(Totals, PlainInvoiceShowsSumVatGrandTotalAndAmountDue)
{
    const TPageDrawing page = Drawn();
    EXPECT_EQ(Labels(page), (std::vector<std::string>{"Summe Positionen (netto)", "Umsatzsteuer 19 % auf 10,00",
                                                      "Gesamtbetrag", "Zahlbetrag"}));
    // The first row lies 1 mm below the given top of 120.
    EXPECT_DOUBLE_EQ(page.Find("Summe Positionen (netto)")->Y, 121);
    EXPECT_EQ(ValueBeside(page, "Umsatzsteuer 19 % auf 10,00")->Text, "1,90 EUR");
    EXPECT_EQ(ValueBeside(page, "Gesamtbetrag")->Text, "11,90 EUR");
    const TPageText* due = page.Find("Zahlbetrag");
    EXPECT_EQ(due->Size, 11);
    EXPECT_EQ(due->Font, "F2");
    // The first rectangle is the band behind the amount due, spanning x 106 to 190 and starting 5
    // mm above its baseline; the second is a 0.9 mm wide accent bar.
    ASSERT_EQ(page.Rects.size(), 2u);
    EXPECT_DOUBLE_EQ(page.Rects[0].X, 106);
    EXPECT_DOUBLE_EQ(page.Rects[0].X + page.Rects[0].W, 190);
    EXPECT_NEAR(page.Rects[0].Y, due->Y - 5, 0.01);
    EXPECT_EQ(page.Rects[1].Color, kInkAccent);
    EXPECT_DOUBLE_EQ(page.Rects[1].W, 0.9);
}

TEST_F(Totals, TheNetTotalRowAppearsOnlyWhenItDiffersFromTheLineSum)
{
    // The line sum is 10,00: a net total of 10.004 still shows as 10,00 and adds no row, while
    // 10.005 rounds to a different cent and does.
    Inv.TaxBasisTotal = 10.004;
    EXPECT_EQ(Drawn().Find("Gesamtbetrag netto"), nullptr);
    Inv.TaxBasisTotal = 10.005;
    EXPECT_NE(Drawn().Find("Gesamtbetrag netto"), nullptr);
}

TEST_F(Totals, DocumentAllowancesAndChargesWrapInsteadOfBeingCut)
{
    TXAllowCharge allowance;
    allowance.ReasonCode = "95";
    allowance.HasPercent = true;
    allowance.Percent = 10;
    allowance.HasBase = true;
    allowance.BaseAmount = 10;
    allowance.VatCategory = "S";
    allowance.HasVatRate = true;
    allowance.VatRate = 19;
    allowance.Amount = 1;
    TXAllowCharge charge;
    charge.IsCharge = true;
    charge.Reason = "Verpackung und Versand nach besonderer Vereinbarung mit dem Kunden";
    charge.VatCategory = "Z";
    charge.HasVatRate = true;
    charge.Amount = 2.5;
    // Reason code 95 with percent, base and rate builds the allowance label checked below; the
    // charge's long reason and category Z build a label too wide for one line.
    Inv.AllowCharges = {allowance, charge};
    Inv.AllowanceTotal = 1;
    Inv.ChargeTotal = 2.5;
    const TPageDrawing page = Drawn();
    const std::vector<std::string> labels = Labels(page);
    ASSERT_GE(labels.size(), 5u);
    EXPECT_EQ(labels[1], "abzgl. Rabatt 10 % von 10,00 (USt. 19 %)");
    EXPECT_EQ(ValueBeside(page, labels[1])->Text, "-1,00 EUR");
    // The long charge label goes on below its first line, whole, with its amount beside the first line.
    std::string chargeLabel = labels[2];
    size_t next = 3;
    // Collects the continuation lines of the charge label up to the net total row, which the test
    // expects to follow.
    for (; next < labels.size() && labels[next] != "Gesamtbetrag netto"; ++next)
        chargeLabel += " " + labels[next];
    EXPECT_EQ(chargeLabel, "zzgl. Verpackung und Versand nach besonderer Vereinbarung mit dem Kunden (Nullsatz 0 %)");
    EXPECT_GT(next, 3u) << "the label takes more than one line";
    EXPECT_LT(next, labels.size());
    EXPECT_EQ(ValueBeside(page, labels[2])->Text, "2,50 EUR");
    EXPECT_GT(page.Find(labels[3])->Y, page.Find(labels[2])->Y);
    // No ellipsis anywhere shows that the label was wrapped rather than shortened.
    EXPECT_EQ(page.AllText().find("…"), std::string::npos) << page.AllText();
}

TEST_F(Totals, VatRowsByCategoryAndTheirNotes)
{
    // As the checks below bear out, each entry gives category, rate, whether the rate is shown,
    // base and tax, then an exemption reason text and code.
    Inv.Vats = {{"S", 19, true, 100, 19, "", ""},
                {"K", 0, true, 50, 0, "", ""},
                {"E", 0, true, 20, 0, "", "VATEX-EU-132"},
                {"O", 0, false, 5, 0, "Nicht steuerbar", ""}};
    Inv.TaxTotal = 19;
    const TPageDrawing page = Drawn();
    EXPECT_NE(page.Find("Umsatzsteuer 19 % auf 100,00"), nullptr) << page.AllText();
    // A label wider than its room wraps: category and rate, then the base on the next line.
    const std::vector<std::string> labels = Labels(page);
    // Here labels[0] is the line sum and labels[1] the 19 % row, so the too-wide category K row
    // fills labels[2] and labels[3].
    EXPECT_EQ(labels[2] + " " + labels[3], "Innergemeinschaftliche Lieferung 0 % auf 50,00");
    EXPECT_EQ(page.AllText().find("…"), std::string::npos) << page.AllText();
    EXPECT_NE(page.Find("Steuerbefreit 0 % auf 20,00"), nullptr);
    EXPECT_NE(page.Find("Nicht steuerbar auf 5,00"), nullptr);
    // With four VAT rows a sum row appears, carrying the stated TaxTotal.
    EXPECT_EQ(ValueBeside(page, "Summe Umsatzsteuer")->Text, "19,00 EUR");
    EXPECT_NE(page.Find("Hinweis zur Umsatzsteuer: innergemeinschaftliche Lieferung"), nullptr);
    EXPECT_NE(page.Find("Hinweis zur Umsatzsteuer: steuerbefreit (VATEX-EU-132)"), nullptr);
    EXPECT_NE(page.Find("Hinweis zur Umsatzsteuer: Nicht steuerbar"), nullptr);
    // Categories K, E and O each get a note, E with its exemption code and O with its reason text;
    // the standard-rate row gets none.
    EXPECT_EQ(page.Find("Hinweis zur Umsatzsteuer: Umsatzsteuer"), nullptr);
    EXPECT_EQ(page.Find("Hinweis zur Umsatzsteuer: Nicht steuerbar")->Color, kInkMuted);
}

// One amount-due case: document type code, amount due, expected label and expected figure.
struct TDueCase {
    const char* TypeCode;
    double Due;
    const char* Label;
    const char* Value;
};

class AmountDue : public Totals, public testing::WithParamInterface<TDueCase> {};

// Label and figure never contradict each other: no minus sign beside a credit label.
TEST_P(AmountDue, LabelFollowsTypeAndSign)
{
    Inv.TypeCode = GetParam().TypeCode;
    // Prepaid makes up the difference to the 11,90 grand total, for example 11.9 - (-20) = 31.9;
    // it is nonzero in every case here, so the prepaid row is always drawn.
    Inv.Prepaid = 11.9 - GetParam().Due;
    Inv.DuePayable = GetParam().Due;
    const TPageDrawing page = Drawn();
    ASSERT_NE(page.Find(GetParam().Label), nullptr) << page.AllText();
    EXPECT_EQ(ValueBeside(page, GetParam().Label)->Text, GetParam().Value);
    EXPECT_NE(page.Find("abzgl. bereits gezahlt"), nullptr);
}

// With type 380 a negative amount flips the label to Gutschriftbetrag, and with type 381 a
// positive one does; in every case here the figure is shown without a sign.
INSTANTIATE_TEST_SUITE_P(Signs, AmountDue,
                         testing::Values(TDueCase{"380", 0, "Zahlbetrag", "0,00 EUR"},
                                         TDueCase{"380", -20, "Gutschriftbetrag", "20,00 EUR"},
                                         TDueCase{"380", 1.9, "Zahlbetrag", "1,90 EUR"},
                                         TDueCase{"381", 1.9, "Gutschriftbetrag", "1,90 EUR"},
                                         TDueCase{"381", -492.73, "Zahlbetrag", "492,73 EUR"}),
                         [](const auto& info) {
                             // Builds the test name from the type code and the due amount, which
                             // may be negative or fractional.
                             return CaseName({info.param.TypeCode}) + "_" + SpelledCaseName(info.param.Due);
                         });

TEST_F(Totals, SumsOfAllowancesChargesAndVatWhereTheyTellMore)
{
    TXAllowCharge allowance;
    allowance.Amount = 1;
    Inv.AllowCharges = {allowance, allowance};
    Inv.AllowanceTotal = 2;
    Inv.TaxTotal = 1.9;
    TPageDrawing page = Drawn();
    // Two allowance rows get a sum row, while the single VAT row gets none.
    EXPECT_EQ(ValueBeside(page, "Summe Nachlässe")->Text, "-2,00 EUR");
    EXPECT_EQ(page.Find("Summe Zuschläge"), nullptr);
    EXPECT_EQ(page.Find("Summe Umsatzsteuer"), nullptr) << "one VAT row is its own sum";
    Inv.AllowCharges = {allowance};
    Inv.AllowanceTotal = 1;
    // A charge total with no charge rows still shows as a sum, while a single allowance row gets
    // none.
    Inv.ChargeTotal = 3;
    page = Drawn();
    EXPECT_EQ(page.Find("Summe Nachlässe"), nullptr);
    EXPECT_EQ(ValueBeside(page, "Summe Zuschläge")->Text, "3,00 EUR") << "a stated sum without rows";
}

TEST_F(Totals, EveryAmountEndsOnTheSameRightEdge)
{
    Inv.Prepaid = 1;
    Inv.DuePayable = 10.9;
    const TPageDrawing page = Drawn();
    int amounts = 0;
    for (const TPageText& t : page.Texts) {
        if (t.X < 150)
            continue;
        // Measures each amount in the font it was drawn in, bold when F2, so that its right end
        // can be compared with kAmountRight.
        R->Frame.UseFont(t.Font == "F2", t.Size);
        EXPECT_NEAR(t.X + R->Frame.TextWidth(t.Text), kAmountRight, 0.01) << t.Text;
        ++amounts;
    }
    // The five amounts are the line sum, VAT, grand total, prepaid amount and amount due.
    EXPECT_EQ(amounts, 5);
    EXPECT_EQ(ValueBeside(page, "abzgl. bereits gezahlt")->Text, "-1,00 EUR");
}

TEST_F(Totals, ForeignCurrencyWithVatInEuroAndRounding)
{
    Inv.Currency = "USD";
    Inv.TaxCurrency = "EUR";
    Inv.HasTaxTotalTaxCurrency = true;
    Inv.TaxTotalTaxCurrency = 1.75;
    Inv.Rounding = 0.1;
    const TPageDrawing page = Drawn();
    EXPECT_EQ(ValueBeside(page, "Umsatzsteuer in EUR")->Text, "1,75 EUR");
    EXPECT_EQ(ValueBeside(page, "Gesamtbetrag")->Text, "11,90 USD");
    EXPECT_EQ(ValueBeside(page, "Rundung")->Text, "0,10 USD");
    // The VAT in the tax currency and the rounding come after the grand total and before the
    // amount due.
    EXPECT_EQ(Labels(page), (std::vector<std::string>{"Summe Positionen (netto)", "Umsatzsteuer 19 % auf 10,00",
                                                      "Gesamtbetrag", "Umsatzsteuer in EUR", "Rundung", "Zahlbetrag"}));
}

TEST_F(Totals, TheBlockMovesWholeToTheNextPage)
{
    // With one allowance and one VAT entry the block takes what it draws, no more: a gap of
    // 1, four rows of 4.37, the rule's 0.8, the grand total's 4.8 and the amount due's 8.5 mm.
    Inv.AllowCharges.push_back({});
    // 1 + 4 × 4.37 + 0.8 + 4.8 + 8.5 = 32.58, so from 268 − 32.58 the block ends exactly at 268
    // and fits; 0.01 mm lower it moves whole to page two, starts at 27 and leaves page one without
    // text.
    TPageDrawing page = Drawn(268 - 32.58);
    EXPECT_EQ(R->PageCount(), 1);
    EXPECT_NE(page.Find("Zahlbetrag"), nullptr);
    page = Drawn(268 - 32.57);
    EXPECT_EQ(R->PageCount(), 2);
    EXPECT_DOUBLE_EQ(page.Find("Summe Positionen (netto)")->Y, 27);
    EXPECT_TRUE(R->Page(0).Texts.empty());
}

TEST_F(Totals, ABlockTallerThanAPageStartsOnANewPageAndBreaksRowByRow)
{
    // Fifty extra VAT rows make the block taller than a page; it still starts on a fresh page,
    // then breaks row by row onto a third, with no text below 268.
    for (int i = 0; i < 50; ++i)
        Inv.Vats.push_back({"S", 19, true, 1, 0.19, "", ""});
    Drawn(200);
    ASSERT_EQ(R->PageCount(), 3);
    EXPECT_TRUE(R->Page(0).Texts.empty());
    EXPECT_DOUBLE_EQ(R->Page(1).Find("Summe Positionen (netto)")->Y, 27);
    for (int i = 1; i < 3; ++i)
        for (const TPageText& t : R->Page(i).Texts)
            EXPECT_LE(t.Y, 268);
}

}  // namespace
