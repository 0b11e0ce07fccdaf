#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "InvoiceFixtures.h"
#include "TestFrame.h"
#include "base/GermanFormat.h"
#include "render/InvoiceBlocks.h"
#include "render/girocode/GiroCode.h"
#include "render/Renderer.h"

namespace {

const double kRow = 3.655;                // a label/value row at 8.5 pt
const double kHeading = kSectionHeading;  // a section heading with its gap
const double kTableRow = 3.87 + 3.2;      // a one-line table row with its separator

// A section of `rows` one-line rows under a heading, drawn through the frame's keeping rule.
void DrawSection(TPageFrame& frame, int rows)
{
    frame.DrawKept([rows](TPageFrame& f) {
        f.SectionTitle("Abschnitt");
        for (int i = 1; i <= rows; ++i)
            f.LabelValue("Zeile " + std::to_string(i), "Wert");
    });
}

int RowsOn(const TPageDrawing& page)
{
    int rows = 0;
    for (const TPageText& t : page.Texts)
        rows += t.Text.rfind("Zeile ", 0) == 0 ? 1 : 0;
    return rows;
}

struct TSectionCase {
    const char* Name;
    int Rows;
    double Room;  // mm left on the page where the section starts
    int RowsOnFirstPage;
    bool HeadingOnFirstPage;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const TSectionCase& c)
{
    return out << testing::PrintToString(c.Name);
}

class SectionAtThePageEnd : public testing::TestWithParam<TSectionCase> {};

TEST_P(SectionAtThePageEnd, FillsThePageKeepsShortSectionsWholeAndNeverEndsAPageWithAHeading)
{
    const TSectionCase& c = GetParam();
    const TXInvoice inv = SampleInvoice();
    TTestFrame t(inv);
    t.Frame.MoveTo(268 - c.Room);
    DrawSection(t.Frame, c.Rows);
    const TPageDrawing first = t.Page(0);
    EXPECT_EQ(RowsOn(first), c.RowsOnFirstPage) << first.AllText();
    EXPECT_EQ(first.Find("Abschnitt") != nullptr, c.HeadingOnFirstPage);
    EXPECT_EQ(t.PageCount(), c.RowsOnFirstPage == c.Rows ? 1 : 2);
    for (const TPageDrawing& page : t.Pages())
        for (const TPageText& text : page.Texts)
            EXPECT_LE(text.Y + 3.655, 268 + 1e-6) << text.Text;
}

INSTANTIATE_TEST_SUITE_P(Cases, SectionAtThePageEnd,
                         testing::Values(
                             // Six rows and their heading fill the page exactly: nothing moves.
                             TSectionCase{"ExactlyFullPage", 6, kHeading + 6 * kRow, 6, true},
                             // One row more than the page holds: a short section moves whole.
                             TSectionCase{"OneLineTooMany", 6, kHeading + 6 * kRow - 0.01, 0, false},
                             // A long section where only its heading and one row fit: the heading goes with its rows.
                             TSectionCase{"HeadingAtPageEnd", 12, kHeading + kRow + 0.5, 0, false},
                             // A long section where its heading and two rows fit: it starts here and breaks row by row.
                             TSectionCase{"LongSectionSplitsAfterTwoRows", 12, kHeading + 2 * kRow, 2, true},
                             // Plenty of room: a long section is not pushed to the next page.
                             TSectionCase{"LongSectionThatFits", 12, kHeading + 12 * kRow, 12, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The texts on the line of `label`, right of the description column.
std::string AmountBeside(const TPageDrawing& page, const std::string& label)
{
    const TPageText* l = page.Find(label);
    if (l == nullptr)
        return "";
    for (const TPageText& t : page.Texts)
        if (t.Y == l->Y && t.X > 150)
            return t.Text;
    return "";
}

TEST(CarriedSum, ATableOverThreePagesCarriesTheRunningNetSumFromPageToPage)
{
    TXInvoice inv = SampleInvoice();
    inv.Lines.clear();
    double total = 0;
    for (int i = 1; i <= 70; ++i) {
        TXLine line = SampleLine(std::to_string(i), "Position " + std::to_string(i));
        line.NetPrice = line.LineTotal = i;
        inv.Lines.push_back(line);
        total += i;
    }
    inv.LineTotal = inv.TaxBasisTotal = total;
    TRenderer renderer(inv, kTestFont);
    renderer.DrawPages();
    const TPdfDocument& doc = renderer.Document();
    ASSERT_GE(doc.PageCount(), 3);

    double carried = 0;
    for (int p = 0; p < 3; ++p) {
        const TPageDrawing page = ReadPage(doc, p);
        if (p > 0)
            EXPECT_EQ(AmountBeside(page, "Übertrag"), GermanAmount(carried)) << "page " << p + 1;
        // The sum of the line amounts on this page, read back from the "Gesamt" column.
        for (const TPageText& t : page.Texts)
            if (t.Text.rfind("Position ", 0) == 0)
                carried += std::stod(t.Text.substr(9));
        if (p < 2) {
            EXPECT_EQ(AmountBeside(page, "Zwischensumme / Übertrag"), GermanAmount(carried)) << "page " << p + 1;
            EXPECT_LE(page.Find("Zwischensumme / Übertrag")->Y + 3.87, 268 + 1e-6);
        }
    }
    // The 70 lines end on the third page, which carries nothing further.
    EXPECT_DOUBLE_EQ(carried, total);
    EXPECT_EQ(ReadPage(doc, 2).Find("Zwischensumme / Übertrag"), nullptr);
}

struct TTotalsCase {
    const char* Name;
    double Shortfall;  // how much less room than the totals' height is left below the last line
    bool TotalsOnFirstPage;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const TTotalsCase& c)
{
    return out << testing::PrintToString(c.Name);
}

class TotalsAfterTheTable : public testing::TestWithParam<TTotalsCase> {};

TEST_P(TotalsAfterTheTable, TravelWithTheLastLineOrStartTheNextPageRightAfterTheCarriedSum)
{
    const TXInvoice inv = SampleInvoice();
    TTestFrame t(inv);
    const double totals = TotalsHeight(t.Frame, inv);
    const double room = totals - GetParam().Shortfall;
    // The header band takes 6.5 mm, the one line kTableRow.
    t.Frame.MoveTo(268 - room - kTableRow - 6.5);
    DrawLineTable(t.Frame, inv, totals);
    DrawTotals(t.Frame, inv);

    const TPageDrawing first = t.Page(0);
    ASSERT_NE(first.Find("Beratung"), nullptr);
    if (GetParam().TotalsOnFirstPage) {
        EXPECT_EQ(t.PageCount(), 1);
        EXPECT_EQ(first.Find("Zwischensumme / Übertrag"), nullptr);
        EXPECT_NE(first.Find("Zahlbetrag"), nullptr);
        return;
    }
    ASSERT_EQ(t.PageCount(), 2);
    EXPECT_EQ(AmountBeside(first, "Zwischensumme / Übertrag"), "10,00");
    const TPageDrawing second = t.Page(1);
    // No table header over a table without further lines: the carried sum, then the totals.
    EXPECT_EQ(second.Find("Pos."), nullptr);
    ASSERT_NE(second.Find("Übertrag"), nullptr) << second.AllText();
    EXPECT_DOUBLE_EQ(second.Find("Übertrag")->Y, 26);
    EXPECT_NEAR(second.Find("Summe Positionen (netto)")->Y, 26 + kTableRow + 1, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, TotalsAfterTheTable,
                         testing::Values(TTotalsCase{"ExactlyFull", 0, true},
                                         TTotalsCase{"JustTooLittleRoom", 0.01, false},
                                         TTotalsCase{"FarTooLittleRoom", 15, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ClosingBlock, IsSetCompactlyWhereTheUsualFormWouldNotFitButTheCompactOneDoes)
{
    TXInvoice inv = SampleInvoice();
    inv.Seller.EndpointId = "rechnung@muster.de";
    inv.Seller.EndpointScheme = "EM";
    TTestFrame t(inv);
    const double usual = t.Frame.Measure([&inv](TPageFrame& f) { DrawElectronicInvoice(f, inv, false); });
    const double compact = t.Frame.Measure([&inv](TPageFrame& f) { DrawElectronicInvoice(f, inv, true); });
    ASSERT_LT(compact, usual);

    t.Frame.MoveTo(268 - compact);
    DrawClosingBlock(t.Frame, inv);
    EXPECT_EQ(t.PageCount(), 1);
    const TPageDrawing page = t.Page(0);
    const TPageText* heading = page.Find("Elektronische Rechnung");
    ASSERT_NE(heading, nullptr);
    EXPECT_LT(heading->Size, 10);
    // Two columns: the rows do not all start at the same x.
    const TPageText* format = page.Find("Format");
    const TPageText* endpoint = page.Find("Lieferant el. Adr.");
    ASSERT_TRUE(format != nullptr && endpoint != nullptr) << page.AllText();
    EXPECT_NE(format->X, endpoint->X);
    for (const TPageText& text : page.Texts)
        EXPECT_LE(text.Y, 268) << text.Text;

    TTestFrame roomy(inv);
    roomy.Frame.MoveTo(100);
    DrawClosingBlock(roomy.Frame, inv);
    EXPECT_EQ(roomy.Page(0).Find("Elektronische Rechnung")->Size, 10);
}

TEST(ClosingBlock, WhereNeitherFormFitsItMovesWholeToTheNextPage)
{
    TXInvoice inv = SampleInvoice();
    inv.Seller.EndpointId = "rechnung@muster.de";
    inv.Seller.EndpointScheme = "EM";
    // An identifier that wraps its row, so that the block's lines and closing remark take more
    // than the six rows a kept section may have.
    inv.CustomizationId =
        "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0#conformant#"
        "urn:xeinkauf.de:kosit:extension:xrechnung_3.0";
    TTestFrame t(inv);
    const double usual = t.Frame.Measure([&inv](TPageFrame& f) { DrawElectronicInvoice(f, inv, false); });
    const double compact = t.Frame.Measure([&inv](TPageFrame& f) { DrawElectronicInvoice(f, inv, true); });
    const double row = TPageFrame::LineHeight(8.5);
    ASSERT_GT(usual, kSectionHeading + 6 * row);
    ASSERT_GT(compact - 0.01, kSectionHeading + 2 * row) << "room for the heading and two rows";

    t.Frame.MoveTo(268 - compact + 0.01);
    DrawClosingBlock(t.Frame, inv);
    ASSERT_EQ(t.PageCount(), 2);
    EXPECT_EQ(t.Page(0).FindContaining("urn:cen"), nullptr) << t.Page(0).AllText();
    const TPageDrawing next = t.Page(1);
    for (const char* text : {"Elektronische Rechnung", "Format", "Spezifikation", "Lieferant el. Adr."})
        EXPECT_NE(next.Find(text), nullptr) << text << "\n" << next.AllText();
}

}  // namespace

namespace {

// An invoice with a payment code, "Weitere Angaben" of three rows and the electronic-invoice block.
TXInvoice InvoiceWithDetails()
{
    TXInvoice inv = SampleInvoice();
    inv.Seller.ContactName = "Erika Muster";
    inv.Seller.EndpointId = "rechnung@muster.de";
    inv.Seller.EndpointScheme = "EM";
    inv.Buyer.VatId = "DE999999999";
    inv.Buyer.ContactMail = "einkauf@kunde.de";
    return inv;
}

// What the blocks after the totals take in their usual and their compact forms.
struct TRestHeights {
    double Payment = 0, Details = 0, DetailsCompact = 0, Electronic = 0, ElectronicCompact = 0;
};

TRestHeights MeasureRest(TPageFrame& frame, const TXInvoice& inv)
{
    const auto details = [&inv](TPageFrame& f) { DrawFurtherDetails(f, inv); };
    TRestHeights h;
    h.Payment = frame.Measure([&inv](TPageFrame& f) { DrawPaymentBlock(f, inv, GiroCodeFor(inv)); });
    h.Details = frame.Measure(details);
    h.DetailsCompact = frame.Measure([&details](TPageFrame& f) { f.DrawCompact(details); });
    h.Electronic = frame.Measure([&inv](TPageFrame& f) { DrawElectronicInvoice(f, inv, false); });
    h.ElectronicCompact = frame.Measure([&inv](TPageFrame& f) { DrawElectronicInvoice(f, inv, true); });
    return h;
}

struct TRestCase {
    const char* Name;
    double (*Room)(const TRestHeights&);  // left on the page below the totals
    bool DetailsCompact;
    bool ElectronicCompact;
    int Pages;
};

class RestAfterTheTotals : public testing::TestWithParam<TRestCase> {};

TEST_P(RestAfterTheTotals, IsSetCompactlyOnlyWhereThatKeepsItOnThePage)
{
    const TRestCase& c = GetParam();
    const TXInvoice inv = InvoiceWithDetails();
    TTestFrame t(inv);
    const TRestHeights h = MeasureRest(t.Frame, inv);
    ASSERT_LT(h.DetailsCompact, h.Details);
    ASSERT_LT(h.ElectronicCompact, h.Electronic);
    t.Frame.MoveTo(268 - c.Room(h));
    DrawAfterTotals(t.Frame, inv, GiroCodeFor(inv));

    ASSERT_EQ(t.PageCount(), c.Pages);
    std::string all;
    std::optional<TPageText> details;
    std::optional<TPageText> electronic;
    for (int p = 0; p < t.PageCount(); ++p) {
        const TPageDrawing page = t.Page(p);
        all += page.AllText() + "\n";
        if (const TPageText* d = page.Find("Weitere Angaben"))
            details = *d;
        if (const TPageText* e = page.Find("Elektronische Rechnung"))
            electronic = *e;
        for (const TPageText& text : page.Texts)
            EXPECT_LE(text.Y, 268) << text.Text;
    }
    ASSERT_TRUE(details && electronic) << all;
    EXPECT_EQ(details->Size < 10, c.DetailsCompact);
    if (c.Pages == 1)
        EXPECT_EQ(electronic->Size < 10, c.ElectronicCompact);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestAfterTheTotals,
    testing::Values(
        TRestCase{"Roomy", [](const TRestHeights& h) { return h.Payment + h.Details + h.Electronic + 30; }, false,
                  false, 1},
        TRestCase{"ExactlyFullInTheUsualForm",
                  [](const TRestHeights& h) { return h.Payment + h.Details + h.Electronic; }, false, false, 1},
        // Just too little for the usual form: the technical block alone is set small.
        TRestCase{"OneHundredthTooLittle",
                  [](const TRestHeights& h) { return h.Payment + h.Details + h.Electronic - 0.01; }, false, true, 1},
        TRestCase{"OnlyBothCompactFit",
                  [](const TRestHeights& h) { return h.Payment + h.DetailsCompact + h.ElectronicCompact; }, true, true,
                  1},
        // Not even the compact forms fit: the usual forms flow onto the next page.
        TRestCase{"NotEvenCompact",
                  [](const TRestHeights& h) { return h.Payment + h.DetailsCompact + h.ElectronicCompact - 0.01; },
                  false, false, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

// The closing sections of an invoice with further details and one supporting document: all three
// below each other in their compact form, and with the two short ones side by side.
struct TClosingHeights {
    double Payment = 0, Stacked = 0, SideBySide = 0;
};

TXInvoice InvoiceWithDetailsAndDocument()
{
    TXInvoice inv = InvoiceWithDetails();
    inv.Attachments.push_back({"LS-1", "Lieferschein", "", "", "https://example.com/ls-1", "", {}, false});
    return inv;
}

TClosingHeights MeasureClosing(TPageFrame& frame, const TXInvoice& inv)
{
    const auto sections = [&inv](TPageFrame& f) {
        DrawFurtherDetails(f, inv);
        DrawSupportingDocuments(f, inv);
        DrawElectronicInvoice(f, inv, false);
    };
    TClosingHeights h;
    h.Payment = frame.Measure([&inv](TPageFrame& f) { DrawPaymentBlock(f, inv, GiroCodeFor(inv)); });
    h.Stacked = frame.Measure([&sections](TPageFrame& f) { f.DrawCompact(sections); });
    h.SideBySide = frame.Measure([&sections](TPageFrame& f) { f.DrawCompactSideBySide(sections); });
    return h;
}

struct TSideBySideCase {
    const char* Name;
    double (*Room)(const TClosingHeights&);  // left on the page below the totals
    bool SideBySide;
    int Pages;
};

std::ostream& operator<<(std::ostream& out, const TSideBySideCase& c)
{
    return out << testing::PrintToString(c.Name);
}

class ClosingSideBySide : public testing::TestWithParam<TSideBySideCase> {};

TEST_P(ClosingSideBySide, TwoShortSectionsStandSideBySideOnlyWhereNothingElseKeepsThemOnThePage)
{
    const TSideBySideCase& c = GetParam();
    const TXInvoice inv = InvoiceWithDetailsAndDocument();
    TTestFrame t(inv);
    const TClosingHeights h = MeasureClosing(t.Frame, inv);
    ASSERT_LT(h.SideBySide, h.Stacked);
    t.Frame.MoveTo(268 - c.Room(h));
    DrawAfterTotals(t.Frame, inv, GiroCodeFor(inv));

    ASSERT_EQ(t.PageCount(), c.Pages);
    const TPageDrawing page = t.Page(0);
    const TPageText* details = page.Find("Weitere Angaben");
    const TPageText* documents = page.Find("Rechnungsbegründende Unterlagen");
    ASSERT_TRUE(details) << page.AllText();
    if (c.SideBySide) {
        ASSERT_TRUE(documents) << page.AllText();
        EXPECT_NEAR(documents->Y, details->Y, 1e-9);
        EXPECT_EQ(details->X, kLeftEdge);
        EXPECT_GT(documents->X, kLeftEdge + kContentWidth / 2);
        // Each heading rules only its own column.
        for (const TPageLine& rule : page.Lines)
            if (std::abs(rule.Y1 - details->Y - 1.2) < 1e-6)
                EXPECT_TRUE(rule.X2 < kLeftEdge + kContentWidth / 2 || rule.X1 > kLeftEdge + kContentWidth / 2);
        // The row under each heading starts in its own column, the closing remark below both.
        EXPECT_EQ(page.Find("LS-1")->X, documents->X);
        EXPECT_GT(page.FindContaining("Diese Ansicht")->Y, page.Find("LS-1")->Y);
    } else if (documents != nullptr) {
        EXPECT_GT(documents->Y, details->Y);
    }
    for (const TPageDrawing& p : t.Pages())
        for (const TPageText& text : p.Texts)
            EXPECT_LE(text.Y, 268) << text.Text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosingSideBySide,
    testing::Values(
        // Below each other the compact sections fit: they stay so.
        TSideBySideCase{"StackedFits", [](const TClosingHeights& h) { return h.Payment + h.Stacked; }, false, 1},
        TSideBySideCase{"StackedOneHundredthTooTall",
                        [](const TClosingHeights& h) { return h.Payment + h.Stacked - 0.01; }, true, 1},
        TSideBySideCase{"ExactlyFullSideBySide", [](const TClosingHeights& h) { return h.Payment + h.SideBySide; },
                        true, 1},
        // Not even side by side: the usual forms flow onto the next page.
        TSideBySideCase{"SideBySideOneHundredthTooTall",
                        [](const TClosingHeights& h) { return h.Payment + h.SideBySide - 0.01; }, false, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CompactSections, SideBySideOnlyForShortSectionsAndWhereItSavesHeight)
{
    struct TCase {
        const char* Name;
        int LeftRows, RightRows;
        bool SideBySide;
    };
    for (const TCase& c : {TCase{"BothShort", 2, 3, true}, TCase{"EightLinesEach", 8, 8, true},
                           TCase{"NineLinesEach", 9, 9, false}, TCase{"OneRowBesideEight", 1, 8, false}}) {
        const TXInvoice inv = SampleInvoice();
        TTestFrame t(inv);
        t.Frame.MoveTo(100);
        t.Frame.DrawCompactSideBySide([&c](TPageFrame& f) {
            f.SectionTitle("Links");
            for (int i = 1; i <= c.LeftRows; ++i)
                f.LabelValue("L" + std::to_string(i), "Wert");
            f.SectionTitle("Rechts");
            for (int i = 1; i <= c.RightRows; ++i)
                f.LabelValue("R" + std::to_string(i), "Wert");
        });
        const TPageDrawing page = t.Page(0);
        const TPageText* left = page.Find("Links");
        const TPageText* right = page.Find("Rechts");
        ASSERT_TRUE(left && right) << c.Name;
        EXPECT_EQ(std::abs(left->Y - right->Y) < 1e-9, c.SideBySide) << c.Name;
        // Nothing lost: every row is on the page.
        for (int i = 1; i <= c.RightRows; ++i)
            EXPECT_NE(page.Find("R" + std::to_string(i)), nullptr) << c.Name;
    }
}

TEST(CompactSections, ALabelTooLongForTheLabelColumnStandsWholeAboveItsValue)
{
    const std::string label = "Leistungsnachweis_2024_11.pdf";
    for (bool sideBySide : {false, true}) {
        const TXInvoice inv = SampleInvoice();
        TTestFrame t(inv);
        t.Frame.MoveTo(100);
        const auto sections = [&label](TPageFrame& f) {
            f.SectionTitle("Unterlagen");
            f.LabelValue(label, "Nachweis");
            f.LabelValue("LS-1", "Lieferschein");
        };
        if (sideBySide)
            t.Frame.DrawCompactSideBySide(sections);
        else
            t.Frame.DrawCompact(sections);
        const TPageDrawing page = t.Page(0);
        const TPageText* whole = page.Find(label);
        const TPageText* value = page.Find("Nachweis");
        ASSERT_TRUE(whole && value) << page.AllText();
        EXPECT_GT(value->Y, whole->Y) << "the value on the next line";
        EXPECT_EQ(page.FindContaining("\u2026"), nullptr) << page.AllText();
    }
}

TEST(CompactSections, BalanceTheRowsOverTwoColumnsWithTheNoteBelowBoth)
{
    struct TCase {
        std::vector<std::string> Values;
        size_t LeftRows;
    };
    const std::string longValue = std::string(40, 'a') + " " + std::string(40, 'b') + " " + std::string(40, 'c');
    for (const TCase& c : {TCase{{"1", "2", "3", "4"}, 2}, TCase{{longValue, "2", "3", "4"}, 1},
                           TCase{{"1", "2", "3"}, 2}, TCase{{"1"}, 1}}) {
        const TXInvoice inv = SampleInvoice();
        TTestFrame t(inv);
        t.Frame.MoveTo(100);
        t.Frame.DrawCompact([&c](TPageFrame& f) {
            f.SectionTitle("Abschnitt");
            for (size_t i = 0; i < c.Values.size(); ++i)
                f.LabelValue("Zeile " + std::to_string(i + 1), c.Values[i]);
            f.Paragraph("Hinweis unter allem", false, true, kLeftEdge, kContentWidth, 7.5);
        });
        const TPageDrawing page = t.Page(0);
        const TPageText* heading = page.Find("Abschnitt");
        ASSERT_TRUE(heading);
        EXPECT_LT(heading->Size, 10);
        double lowest = 0;
        for (size_t i = 0; i < c.Values.size(); ++i) {
            const TPageText* label = page.Find("Zeile " + std::to_string(i + 1));
            ASSERT_TRUE(label) << page.AllText();
            EXPECT_EQ(label->X == kLeftEdge, i < c.LeftRows) << "row " << i + 1;
            if (i == 0 || i == c.LeftRows)
                EXPECT_NEAR(label->Y, page.Find("Zeile 1")->Y, 1e-9) << "both columns start on one line";
        }
        for (const TPageText& text : page.Texts)
            if (text.Text != "Hinweis unter allem")
                lowest = std::max(lowest, text.Y);
        const TPageText* note = page.Find("Hinweis unter allem");
        ASSERT_TRUE(note);
        EXPECT_GT(note->Y, lowest);
        EXPECT_GT(t.Frame.Y(), note->Y);
    }
}

}  // namespace
