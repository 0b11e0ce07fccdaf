#include <gtest/gtest.h>

#include "InvoiceFixtures.h"
#include "PageReader.h"
#include "TestFrame.h"
#include "render/InvoiceBlocks.h"

namespace {

class Totals : public testing::Test {
protected:
    TXInvoice Inv = SampleInvoice();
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
    EXPECT_EQ(Labels(page), (std::vector<std::string>{"Summe Positionen (netto)", "zzgl. USt. 19 % auf 10,00",
                                                        "Gesamtbetrag", "Zahlbetrag"}));
    EXPECT_DOUBLE_EQ(page.Find("Summe Positionen (netto)")->Y, 122);
    EXPECT_EQ(ValueBeside(page, "zzgl. USt. 19 % auf 10,00")->Text, "1,90 EUR");
    EXPECT_EQ(ValueBeside(page, "Gesamtbetrag")->Text, "11,90 EUR");
    const TPageText* due = page.Find("Zahlbetrag");
    EXPECT_EQ(due->Size, 11);
    EXPECT_EQ(due->Font, "F2");
    ASSERT_EQ(page.Rects.size(), 2u);
    EXPECT_DOUBLE_EQ(page.Rects[0].X, 106);
    EXPECT_DOUBLE_EQ(page.Rects[0].W, 85);
    EXPECT_NEAR(page.Rects[0].Y, due->Y - 5, 0.01);
    EXPECT_EQ(page.Rects[1].Color, kInkAccent);
    EXPECT_DOUBLE_EQ(page.Rects[1].W, 0.9);
}

TEST_F(Totals, TheNetTotalRowAppearsOnlyWhenItDiffersFromTheLineSum)
{
    Inv.TaxBasisTotal = 10.004;
    EXPECT_EQ(Drawn().Find("Gesamtbetrag netto"), nullptr);
    Inv.TaxBasisTotal = 10.005;
    EXPECT_NE(Drawn().Find("Gesamtbetrag netto"), nullptr);
}

TEST_F(Totals, DocumentAllowancesAndChargesWithShortenedLabels)
{
    TXAllowCharge allowance;
    allowance.ReasonCode = "95";
    allowance.HasPercent = true;
    allowance.Percent = 10;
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
    Inv.AllowCharges = {allowance, charge};
    const TPageDrawing page = Drawn();
    const std::vector<std::string> labels = Labels(page);
    ASSERT_GE(labels.size(), 4u);
    EXPECT_EQ(labels[1], "abzgl. Rabatt 10 % (USt. 19 %)");
    EXPECT_EQ(ValueBeside(page, labels[1])->Text, "– 1,00 EUR");
    EXPECT_EQ(labels[2].substr(0, 12), "zzgl. Verpac");
    EXPECT_EQ(labels[2].substr(labels[2].size() - 3), "…");
    R->Frame.UseFont(false, 9);
    EXPECT_LE(R->Frame.TextWidth(labels[2]), 58);
    const std::string longer = labels[2].substr(0, labels[2].size() - 3) + charge.Reason.substr(labels[2].size() - 3 - 6, 1) + "…";
    EXPECT_GT(R->Frame.TextWidth(longer), 58);
    EXPECT_EQ(ValueBeside(page, labels[2])->Text, "2,50 EUR");
    EXPECT_EQ(labels[3], "Gesamtbetrag netto");
}

TEST_F(Totals, VatRowsByCategoryAndTheirNotes)
{
    Inv.Vats = {{"S", 19, true, 100, 19, "", ""},
                {"K", 0, true, 50, 0, "", ""},
                {"E", 0, true, 20, 0, "", "VATEX-EU-132"},
                {"O", 0, false, 5, 0, "Nicht steuerbar", ""}};
    const TPageDrawing page = Drawn();
    EXPECT_NE(page.Find("zzgl. USt. 19 % auf 100,00"), nullptr) << page.AllText();
    const std::string intraCommunity = Labels(page)[2];
    EXPECT_EQ(intraCommunity.substr(0, 22), "innergemeinschaftliche");
    EXPECT_EQ(intraCommunity.substr(intraCommunity.size() - 3), "…");
    EXPECT_NE(page.Find("steuerbefreit 0 % auf 20,00"), nullptr);
    EXPECT_NE(page.Find("nicht steuerbar auf 5,00"), nullptr);
    EXPECT_NE(page.Find("Hinweis zur Umsatzsteuer: innergemeinschaftliche Lieferung"), nullptr);
    EXPECT_NE(page.Find("Hinweis zur Umsatzsteuer: steuerbefreit (VATEX-EU-132)"), nullptr);
    EXPECT_NE(page.Find("Hinweis zur Umsatzsteuer: Nicht steuerbar"), nullptr);
    EXPECT_EQ(page.Find("Hinweis zur Umsatzsteuer: Umsatzsteuer"), nullptr);
    EXPECT_EQ(page.Find("Hinweis zur Umsatzsteuer: Nicht steuerbar")->Color, kInkMuted);
}

struct TDueCase {
    double Due;
    const char* Label;
    const char* Value;
};

class AmountDue : public Totals, public testing::WithParamInterface<TDueCase> {};

TEST_P(AmountDue, LabelFollowsTheSign)
{
    Inv.Prepaid = 11.9 - GetParam().Due;
    Inv.DuePayable = GetParam().Due;
    const TPageDrawing page = Drawn();
    ASSERT_NE(page.Find(GetParam().Label), nullptr) << page.AllText();
    EXPECT_EQ(ValueBeside(page, GetParam().Label)->Text, GetParam().Value);
    EXPECT_NE(page.Find("abzgl. bereits gezahlt"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Signs, AmountDue,
                         testing::Values(TDueCase{0, "Zahlbetrag", "0,00 EUR"},
                                         TDueCase{-20, "Gutschriftbetrag", "-20,00 EUR"},
                                         TDueCase{1.9, "Zahlbetrag", "1,90 EUR"}));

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
    EXPECT_EQ(Labels(page), (std::vector<std::string>{"Summe Positionen (netto)", "zzgl. USt. 19 % auf 10,00",
                                                        "Gesamtbetrag", "Umsatzsteuer in EUR", "Rundung",
                                                        "Zahlbetrag"}));
}

TEST_F(Totals, TheBlockMovesWholeToTheNextPage)
{
    // One allowance and one VAT entry reserve 5 × 8 + 8 = 48 mm.
    Inv.AllowCharges.push_back({});
    TPageDrawing page = Drawn(268 - 48);
    EXPECT_EQ(R->PageCount(), 1);
    page = Drawn(268 - 47.99);
    EXPECT_EQ(R->PageCount(), 2);
    EXPECT_DOUBLE_EQ(page.Find("Summe Positionen (netto)")->Y, 28);
    EXPECT_TRUE(R->Page(0).Texts.empty());
}

TEST_F(Totals, ABlockTallerThanAPageStartsOnANewPageAndBreaksRowByRow)
{
    for (int i = 0; i < 50; ++i)
        Inv.Vats.push_back({"S", 19, true, 1, 0.19, "", ""});
    Drawn(200);
    ASSERT_EQ(R->PageCount(), 3);
    EXPECT_TRUE(R->Page(0).Texts.empty());
    EXPECT_DOUBLE_EQ(R->Page(1).Find("Summe Positionen (netto)")->Y, 28);
    for (int i = 1; i < 3; ++i)
        for (const TPageText& t : R->Page(i).Texts)
            EXPECT_LE(t.Y, 268);
}

}  // namespace
