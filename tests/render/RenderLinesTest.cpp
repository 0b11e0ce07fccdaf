/*
 * Tests the notes and the line-item table. Drawn draws header, notes and table on a new frame and
 * returns every page, and DetailLines picks the muted texts at x 30 that carry descriptions and
 * further item details. Two parameterised suites check when a position identifier still fits its
 * column and how a VAT category and rate read in the VAT cell. Other tests check German number
 * formats, column positions, separators, sub-line indentation and how rows and carried sums break
 * across pages at the 268 mm limit.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "InvoiceFixtures.h"
#include "PageReader.h"
#include "TestFrame.h"
#include "render/InvoiceBlocks.h"

namespace {

// Fixture shared by the plain tests and the two parameterised suites.
class LineTable : public testing::Test {
protected:
    TXInvoice Inv = SampleInvoice();
    // Null until Drawn runs; each call replaces it, and the paging test builds it directly to
    // choose the start position.
    std::unique_ptr<TTestFrame> R;

    // Draws the header and the table; returns all pages.
    std::vector<TPageDrawing> Drawn()
    {
        R = std::make_unique<TTestFrame>(Inv);
        R->DrawHead(Inv);
        DrawNotes(R->Frame, Inv);
        DrawLineTable(R->Frame, Inv, 0);
        // All pages are returned because long tables continue on further pages.
        return R->Pages();
    }

    // The sample invoice's first line (named "Beratung"); tests edit it in place before drawing.
    TXLine& Line() { return Inv.Lines.front(); }

    // Texts drawn in the muted colour at x 30 (description and detail lines) on page 1.
    std::vector<std::string> DetailLines()
    {
        std::vector<std::string> lines;
        const std::vector<TPageDrawing> pages = Drawn();
        for (const TPageText& t : pages.front().Texts)
            if (t.X == 30 && t.Color == kInkMuted)
                lines.push_back(t.Text);
        return lines;
    }
};

TEST_F(LineTable, NotesComeWithoutSubjectCodeBeforeTheTable)
{
    // A three-letter subject code in hashes is removed, a two-letter one is kept as text, and a
    // note that is blank after its code draws nothing.
    Inv.Notes = {"#ADU#Bitte zahlen Sie ohne Abzug.", "#AD#bleibt", "#ZZZ# "};
    const TPageDrawing page = Drawn().front();
    const TPageText* first = page.Find("Bitte zahlen Sie ohne Abzug.");
    ASSERT_NE(first, nullptr) << page.AllText();
    EXPECT_DOUBLE_EQ(first->Y, 105);
    ASSERT_NE(page.Find("#AD#bleibt"), nullptr);
    // Each note line is 3.87 mm high with 1.5 mm between notes.
    EXPECT_NEAR(page.Find("#AD#bleibt")->Y, 105 + 3.87 + 1.5, 1e-9);
    // Two drawn notes and a 3 mm gap put the table header at 105 + 2 * 5.37 + 3 = 115.74.
    EXPECT_NEAR(page.Find("Pos.")->Y, 105 + 2 * (3.87 + 1.5) + 3, 0.01);
}

TEST_F(LineTable, RowValuesSitInTheirColumns)
{
    Line().Quantity = 1234.5;
    Line().NetPrice = 0.12345;
    Line().LineTotal = 152.4;
    const TPageDrawing page = Drawn().front();
    const double row = page.Find("Beratung")->Y;
    const TPageText* total = page.Find("152,40");
    ASSERT_NE(total, nullptr) << page.AllText();
    EXPECT_EQ(total->Font, "F2");
    EXPECT_DOUBLE_EQ(total->Y, row);
    // Position at x 21 and unit at x 122; the line total is bold on the row's baseline.
    EXPECT_DOUBLE_EQ(page.Find("1")->X, 21);
    EXPECT_DOUBLE_EQ(page.Find("Stk")->X, 122);
    // Quantities get German grouping and lose trailing zeros (1234.5 gives 1.234,5); prices are
    // rounded to four decimals (0.12345 gives 0,1235).
    EXPECT_NE(page.Find("1.234,5"), nullptr);
    EXPECT_NE(page.Find("0,1235"), nullptr);
    EXPECT_NE(page.Find("19 %"), nullptr);
    // The total column's header names the invoice currency.
    EXPECT_NE(page.Find("Gesamt EUR"), nullptr);
}

struct TIdCase {
    const char* Id;
    // Zero means the identifier is expected as the first detail line instead of in the column.
    double ColumnSize;  // 0: not in the column but the first detail line
};

// Runs the identifier-width test once per TIdCase.
class PositionColumn : public LineTable, public testing::WithParamInterface<TIdCase> {};

TEST_P(PositionColumn, AnIdentifierTooWideForTheColumnBecomesADetailLine)
{
    // Short ids fit at 9 pt, a six-digit id only at 7 pt, and longer ones leave the column empty
    // and become a "Pos. " detail line.
    Line().Id = GetParam().Id;
    const std::vector<TPageDrawing> pages = Drawn();
    const TPageText* inColumn = nullptr;
    for (const TPageText& t : pages.front().Texts)
        if (t.X == 21 && t.Text == GetParam().Id)
            inColumn = &t;
    if (GetParam().ColumnSize == 0) {
        EXPECT_EQ(inColumn, nullptr);
        // DetailLines redraws, so this checks the same rendering again from the muted texts.
        EXPECT_EQ(DetailLines(), (std::vector<std::string>{std::string("Pos. ") + GetParam().Id}));
    } else {
        ASSERT_NE(inColumn, nullptr);
        EXPECT_EQ(inColumn->Size, GetParam().ColumnSize);
        EXPECT_TRUE(DetailLines().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, PositionColumn,
                         testing::Values(TIdCase{"12", 9}, TIdCase{"10.1", 9}, TIdCase{"000040", 7},
                                         TIdCase{"8000593202", 0}, TIdCase{"Seminarunterlagen", 0}),
                         [](const auto& info) { return SpelledCaseName(info.param.Id); });

TEST_F(LineTable, ALongUnitNameGivesWayToALongPrice)
{
    // Unit code E48 is written out as "Leistung", which fits while the price is short.
    Line().UnitCode = "E48";
    EXPECT_NE(Drawn().front().Find("Leistung"), nullptr);
    Line().NetPrice = 1234567.891;
    const TPageDrawing page = Drawn().front();
    const TPageText* unit = page.FindContaining("Lei");
    ASSERT_NE(unit, nullptr) << page.AllText();
    EXPECT_EQ(unit->Text.substr(unit->Text.size() - 3), "…");
    R->Frame.UseFont(false, 9);
    // The unit text, starting at 122, must end at least 2 mm before the right-aligned price that
    // ends at 152.
    EXPECT_LE(122 + R->Frame.TextWidth(unit->Text), 152 - R->Frame.TextWidth("1.234.567,891") - 2 + 1e-6);
}

TEST_F(LineTable, ALineWithoutNameIsMarked)
{
    // An empty item name is replaced by a placeholder instead of leaving the row blank.
    Line().Name.clear();
    EXPECT_NE(Drawn().front().Find("(ohne Bezeichnung)"), nullptr);
}

struct TVatCase {
    const char* Category;
    bool HasRate;
    double Rate;
    // The expected text of the VAT cell on the line's row.
    const char* Cell;
};

// Runs the VAT cell test once per TVatCase.
class VatCell : public LineTable, public testing::WithParamInterface<TVatCase> {};

TEST_P(VatCell, ShowsRateAndNonStandardCategory)
{
    Line().VatCategory = GetParam().Category;
    Line().HasVatRate = GetParam().HasRate;
    Line().VatRate = GetParam().Rate;
    const TPageDrawing page = Drawn().front();
    const double row = page.Find("Beratung")->Y;
    const TPageText* cell = page.Find(GetParam().Cell);
    ASSERT_NE(cell, nullptr) << page.AllText();
    // The cell must sit on the same row as the item name.
    EXPECT_DOUBLE_EQ(cell->Y, row);
}

INSTANTIATE_TEST_SUITE_P(Categories, VatCell,
                         testing::Values(TVatCase{"S", true, 19, "19 %"}, TVatCase{"Z", true, 0, "0 % Z"},
                                         TVatCase{"E", true, 0, "0 % E"}, TVatCase{"AE", true, 0, "0 % AE"},
                                         TVatCase{"O", true, 0, "O"}, TVatCase{"E", false, 0, "E"},
                                         TVatCase{"", true, 7, "7 %"}),
                         [](const auto& info) {
                             // Builds each case name from the category and the spelled rate, or
                             // "NoRate" when no rate is given.
                             return CaseName({info.param.Category}) +
                                    (info.param.HasRate ? "_" + SpelledCaseName(info.param.Rate) : "_NoRate");
                         });

TEST_F(LineTable, BaseQuantityHintWheneverThePriceIsForMoreThanOneUnit)
{
    Line().Quantity = 250;
    Line().NetPrice = 5;
    Line().BaseQuantity = 100;
    Line().HasBaseQuantity = true;
    Line().LineTotal = 12.5;
    const TPageDrawing page = Drawn().front();
    // Price 5 per 100 units for 250 units gives 12,50; the hint tells the reader the price's unit.
    const TPageText* hint = page.Find("je 100 Stk");
    ASSERT_NE(hint, nullptr) << page.AllText();
    // The 7 pt hint sits 3.44 mm below the row's baseline.
    EXPECT_NEAR(hint->Y, page.Find("Beratung")->Y + 3.44, 0.01);
    EXPECT_EQ(hint->Size, 7);

    // The total does not decide: the price refers to its base quantity either way.
    Line().LineTotal = 1250;
    EXPECT_NE(Drawn().front().Find("je 100 Stk"), nullptr);
    Line().LineTotal = 12.5;
    Line().BaseQuantity = 1;
    // A base quantity of 1 adds no hint.
    EXPECT_EQ(Drawn().front().FindContaining("je 1 "), nullptr);
}

TEST_F(LineTable, DetailLinesShowEveryFurtherFieldInOrder)
{
    TXLine& line = Line();
    line.Description = "Vor-Ort-Termin";
    line.SellerItemId = "A-1";
    line.StdItemId = "4012345001235";
    line.StdItemScheme = "0160";
    line.PeriodStart = EncodeDate(2025, 2, 1);
    line.PeriodEnd = EncodeDate(2025, 2, 28);
    line.OrderLineRef = "7";
    line.OriginCountry = "AT";
    line.Attributes = {{"Farbe", "blau"}};
    line.ClassCodes = {{"STI", "123"}};
    line.HasGross = true;
    line.GrossPrice = 12;
    line.HasPriceDiscount = true;
    line.PriceDiscount = 2;
    TXAllowCharge charge;
    charge.IsCharge = true;
    charge.Reason = "Fracht";
    charge.HasPercent = true;
    charge.Percent = 5;
    charge.HasBase = true;
    charge.BaseAmount = 200;
    charge.Amount = 10;
    TXAllowCharge coded;
    // A reason code with no reason text reads as "Rabatt" and a bare allowance as "Nachlass".
    coded.ReasonCode = "95";
    coded.Amount = 1;
    TXAllowCharge bare;
    bare.Amount = 2;
    line.AllowCharges = {charge, coded, bare};
    // The note's subject code is stripped as for invoice notes.
    line.Note = "#AAI#Lieferung frei Haus";
    // The paragraph wrapping joins words with single blanks, also around the "·" separators.
    EXPECT_EQ(DetailLines(),
              (std::vector<std::string>{
                  "Vor-Ort-Termin", "Art.-Nr. A-1 · GTIN 4012345001235", "Zeitraum 01.02.2025 – 28.02.2025",
                  "Bestellposition 7 · Herkunft Österreich", "Farbe: blau", "Klassifikation STI: 123",
                  "Bruttopreis 12,00, Nachlass 2,00 je Stk", "zzgl. Fracht 5 % von 200,00: +10,00",
                  "abzgl. Rabatt: -1,00", "abzgl. Nachlass: -2,00", "Lieferung frei Haus"}));
}

TEST_F(LineTable, GrossPriceEqualToNetPriceAndUnknownSchemesRead)
{
    Line().HasGross = true;
    // A gross price without a discount adds no price detail, as the case table further down also
    // shows.
    Line().GrossPrice = 10;
    Line().StdItemId = "X9";
    // Scheme 0160 is labelled GTIN above; this scheme gets the generic "Kennung" label, after the
    // buyer's own article number.
    Line().StdItemScheme = "0088";
    Line().BuyerItemId = "B-2";
    EXPECT_EQ(DetailLines(), (std::vector<std::string>{"Ihre Art.-Nr. B-2 · Kennung X9"}));
}

TEST_F(LineTable, EveryRowEndsWithASeparator)
{
    // A second row gives two separators to check the spacing of the last one.
    Inv.Lines.push_back(SampleLine("2", "Wartung"));
    const TPageDrawing page = Drawn().front();
    std::vector<double> separators;
    // Separators are the light grey 215 lines, one after each row.
    for (const TPageLine& l : page.Lines)
        if (l.Color == TRgb{215, 215, 215})
            separators.push_back(l.Y1);
    ASSERT_EQ(separators.size(), 2u);
    // The last separator lies 2.6 mm above the bottom of the row's 3.87 mm line plus 1 mm.
    EXPECT_NEAR(separators[1], page.Find("Wartung")->Y + 3.87 + 1 - 2.6, 0.01);
    // The next block starts 2.6 + 2.2 mm below the separator.
    EXPECT_NEAR(R->Frame.Y(), separators[1] + 2.6 + 2.2, 0.01);
}

TEST_F(LineTable, ContinuationPagesRepeatTheHeaderAndNothingRunsBelowTheLimit)
{
    // Forty short lines plus one very long name force at least one page break.
    for (int i = 2; i <= 40; ++i)
        Inv.Lines.push_back(SampleLine(std::to_string(i), "Position " + std::to_string(i)));
    std::string longName;
    for (int i = 0; i < 5; ++i)
        longName += "Sehr langer Artikelname Teil " + std::to_string(i) + " mit Zusatz ";
    Inv.Lines.push_back(SampleLine("41", longName));
    std::vector<TPageDrawing> pages = Drawn();
    ASSERT_GE(pages.size(), 2u);
    const TPageDrawing& second = pages[1];
    const TPageText* header = second.Find("Pos.");
    ASSERT_NE(header, nullptr);
    // On continuation pages the table header is repeated at 26 mm, under a continuation title that
    // repeats number and date.
    EXPECT_DOUBLE_EQ(header->Y, 26);
    EXPECT_NE(second.Find("Rechnung Nr. R-2025-001 vom 07.03.2025 – Fortsetzung"), nullptr);

    // Every name line of the long item is drawn at 30 mm, none below the limit.
    for (const TPageDrawing& page : pages)
        for (const TPageText& t : page.Texts)
            EXPECT_LE(t.Y, 268 + 1e-6) << t.Text;
}

TEST_F(LineTable, ALongNameKeepsTwoLinesAndTheCarriedSumOnThePageAndBreaksTheRestLineByLine)
{
    std::string longName;
    for (int i = 0; i < 5; ++i)
        longName += "Sehr langer Artikelname Teil " + std::to_string(i) + " mit Zusatz ";
    Inv.Lines.push_back(SampleLine("2", longName));
    R = std::make_unique<TTestFrame>(Inv);
    // Table header at 240.82, row 1 at 247.32, row 2 at 254.39: its two reserved name lines,
    // 1 mm and the carried sum's row of 4.87 mm end exactly at 268.
    R->Frame.MoveTo(268 - 4.87 - 2 * 3.87 - 1 - 7.07 - 6.5 - 3);
    DrawNotes(R->Frame, Inv);
    DrawLineTable(R->Frame, Inv, 0);
    ASSERT_EQ(R->PageCount(), 2);
    const TPageDrawing first = R->Page(0);
    const TPageDrawing second = R->Page(1);
    std::vector<double> nameLinesFirst;
    for (const TPageText& t : first.Texts)
        if (t.X == 30 && t.Font == "F2" && t.Size == 9 && t.Text != "Beratung" && t.Text != "Zwischensumme / Übertrag")
            nameLinesFirst.push_back(t.Y);
    ASSERT_EQ(nameLinesFirst.size(), 2u) << first.AllText();
    // The row still starts on page 1, with only its two reserved name lines there.
    EXPECT_NEAR(nameLinesFirst[0], 254.39, 0.01);
    EXPECT_NE(first.Find("2"), nullptr);
    ASSERT_NE(first.Find("Zwischensumme / Übertrag"), nullptr) << first.AllText();
    EXPECT_NEAR(first.Find("Zwischensumme / Übertrag")->Y + 3.87, 267, 0.01);
    EXPECT_DOUBLE_EQ(second.Find("Pos.")->Y, 26);
    // Page 2 opens with the header at 26 and the carried sum 6.5 mm lower at 32.5.
    EXPECT_DOUBLE_EQ(second.Find("Übertrag")->Y, 32.5);
    const TPageText* continued = nullptr;
    for (const TPageText& t : second.Texts)
        if (t.X == 30 && t.Font == "F2" && t.Text != "Bezeichnung" && t.Text != "Übertrag")
            continued = continued ? continued : &t;
    ASSERT_NE(continued, nullptr) << second.AllText();
    // The rest of the name resumes one row step below the carried sum: 32.5 + 7.07 = 39.57.
    EXPECT_NEAR(continued->Y, 39.57, 1e-9);
}

TEST_F(LineTable, GrossPriceDetailNamesTheBaseQuantity)
{
    Line().HasGross = true;
    Line().GrossPrice = 6.22;
    Line().HasPriceDiscount = true;
    Line().PriceDiscount = 0.3;
    Line().NetPrice = 5.92;
    Line().HasBaseQuantity = true;
    Line().BaseQuantity = 100;
    // The price detail ends with the base quantity the prices refer to instead of a single unit.
    EXPECT_EQ(DetailLines(), (std::vector<std::string>{"Bruttopreis 6,22, Nachlass 0,30 je 100 Stk"}));
}

// Whatever price parts the source gives are shown, even where they say nothing new together.
TEST_F(LineTable, PriceDetailShowsEveryGivenPricePart)
{
    const struct {
        bool HasGross;
        double Gross;
        bool HasDiscount;
        double Discount;
        std::vector<std::string> Details;
    } cases[] = {
        {false, 0, true, 225, {"Nachlass 225,00 je Stk"}},
        {true, 5.92, true, 0.3, {"Bruttopreis 5,92, Nachlass 0,30 je Stk"}},
        {true, 5.92, false, 0, {}},
        {true, 6.22, true, 0, {"Bruttopreis 6,22 je Stk"}},
        {false, 0, false, 0, {}},
    };
    for (const auto& c : cases) {
        Line().NetPrice = 5.92;
        Line().HasGross = c.HasGross;
        Line().GrossPrice = c.Gross;
        Line().HasPriceDiscount = c.HasDiscount;
        Line().PriceDiscount = c.Discount;
        // The streamed gross and discount identify the failing case.
        EXPECT_EQ(DetailLines(), c.Details) << c.Gross << " " << c.Discount;
    }
}

// Sub-lines are indented under their line with their own position, quantity, price and amount;
// the group's amount closes it as its sum.
TEST_F(LineTable, SubLinesAreIndentedAndTheGroupAmountIsTheirSum)
{
    // Two sub-lines, the second with its own sub-line, give three nesting levels.
    TXLine first = SampleLine("1.1", "Fassadengerüst");
    first.Quantity = 600;
    first.NetPrice = 1.5;
    first.LineTotal = 900;
    TXLine second = SampleLine("1.2", "Treppenturm");
    second.LineTotal = 100;
    TXLine detail = SampleLine("1.2.1", "Podest");
    detail.LineTotal = 100;
    second.SubLines = {detail};
    Line().Id = "1";
    Line().LineTotal = 1000;
    Line().SubLines = {first, second};
    const TPageDrawing page = Drawn().front();
    const TPageText* group = page.Find("Beratung");
    const TPageText* sub = page.Find("Fassadengerüst");
    const TPageText* subSub = page.Find("Podest");
    ASSERT_NE(sub, nullptr) << page.AllText();
    ASSERT_NE(subSub, nullptr);
    EXPECT_DOUBLE_EQ(group->X, 30);
    EXPECT_DOUBLE_EQ(sub->X, 34);
    // Each level indents the name by 4 mm: 30, 34 and 38.
    EXPECT_DOUBLE_EQ(subSub->X, 38);
    EXPECT_NE(page.Find("1.1"), nullptr);
    EXPECT_NE(page.Find("600"), nullptr);
    EXPECT_NE(page.Find("1,50"), nullptr);
    // A sub-line shows its own amount on its own row.
    EXPECT_EQ(page.Find("900,00")->Y, sub->Y);
    const TPageText* sum = page.Find("Summe Pos. 1");
    ASSERT_NE(sum, nullptr);
    // The group's sum row follows its deepest sub-line and carries the group amount.
    EXPECT_GT(sum->Y, subSub->Y);
    EXPECT_EQ(page.Find("1.000,00")->Y, sum->Y);
    // A sub-line that has sub-lines gets its own sum row.
    EXPECT_NE(page.Find("Summe Pos. 1.2"), nullptr);
}

}  // namespace
