/*
 * Tests the first-page letterhead, address window and document data block. Each test edits a copy
 * of the sample invoice and calls Drawn, which draws only the header into a new test frame and
 * returns page 0. The helpers then pick texts and lines by their fixed coordinates, sizes and
 * colours: window lines at x 20 between 62.7 and 98 mm, data labels at x 118, and the
 * return-address underline by its grey. Drawn must run before Y or any use of FRenderer, because
 * the frame is created there and replaced on every call.
 */
#include <gtest/gtest.h>

#include "InvoiceFixtures.h"
#include "PageReader.h"
#include "TestFrame.h"
#include "render/InvoiceBlocks.h"

namespace {

// Fixture whose Drawn re-renders from the current Inv, so a test can change fields and draw again
// in the same body.
class Letterhead : public testing::Test {
protected:
    // A fresh copy of the sample invoice per test; tests change it before calling Drawn.
    TXInvoice Inv = SampleInvoice();

    // Builds the frame from the invoice as it stands and draws the header only. The returned page
    // is a snapshot, while FRenderer stays alive so a test can keep drawing on the same frame or
    // measure text.
    TPageDrawing Drawn()
    {
        FRenderer = std::make_unique<TTestFrame>(Inv);
        FRenderer->DrawHead(Inv);
        return FRenderer->Page(0);
    }

    // The frame's current vertical position after drawing, i.e. where the next block would start;
    // valid only after Drawn.
    double Y() const { return FRenderer->Frame.Y(); }

    // The bounds keep the return line at 60.5 mm (y below 62.7) and the title line at 98 mm out of
    // the window lines. The size range keeps other text sizes out. Lines come back in drawing
    // order, which the order tests rely on.
    std::vector<std::string> AddressLines(const TPageDrawing& page) const
    {
        std::vector<std::string> lines;
        for (const TPageText& t : page.Texts)
            if (t.X == 20 && t.Y > 62.7 && t.Y < 98 && t.Size >= 6.5 && t.Size <= 10)
                lines.push_back(t.Text);
        return lines;
    }

    // Only labels sit exactly at x 118; their values are placed further right, so this yields the
    // row labels in drawing order.
    std::vector<std::string> DataRows(const TPageDrawing& page) const
    {
        std::vector<std::string> rows;
        for (const TPageText& t : page.Texts)
            if (t.X == 118)
                rows.push_back(t.Text);
        return rows;
    }

    // The first grey 160 line is the return-address underline. Returns nullptr when none is drawn,
    // and the pointer is only valid while page lives.
    static const TPageLine* Underline(const TPageDrawing& page)
    {
        for (const TPageLine& line : page.Lines)
            if (line.Color == TRgb{160, 160, 160})
                return &line;
        return nullptr;
    }

    // Null until Drawn runs; the value and table tests reuse it to draw further blocks or measure
    // text.
    std::unique_ptr<TTestFrame> FRenderer;
};

// Clearing the buyer reference removes that data row, so the title line falls back to its lowest
// position at 98 mm.
TEST_F(Letterhead, AShortHeaderPutsTheTitleLineAt98AndTheTableBelowIt)
{
    Inv.BuyerReference.clear();
    const TPageDrawing page = Drawn();
    const TPageText* titleLine = page.Find("Rechnung Nr. R-2025-001");
    ASSERT_NE(titleLine, nullptr) << page.AllText();
    EXPECT_DOUBLE_EQ(titleLine->Y, 98);
    EXPECT_EQ(titleLine->Size, 13);
    // The header ends 7 mm below the 13 pt title line, at 98 + 7 = 105.
    EXPECT_DOUBLE_EQ(Y(), 105);

    // Notes and table continue on the same frame from Y, so their positions show where the header
    // leaves off.
    DrawNotes(FRenderer->Frame, Inv);
    DrawLineTable(FRenderer->Frame, Inv, 0);
    const TPageDrawing withTable = FRenderer->Page(0);
    // Table header at 105 + 3 = 108, first row 6.5 mm below it at 114.5.
    EXPECT_DOUBLE_EQ(withTable.Find("Pos.")->Y, 108);
    EXPECT_DOUBLE_EQ(withTable.Find("Beratung")->Y, 114.5);
}

TEST_F(Letterhead, DrawsSellerTitleAndReturnAddressInTheirPlaces)
{
    const TPageDrawing page = Drawn();
    const TPageText* seller = page.Find("Muster GmbH");
    ASSERT_NE(seller, nullptr);
    EXPECT_EQ(seller->Size, 15);
    // The seller name is at the top margin, 20 mm, in 15 pt; the title beside it sits half a
    // millimetre lower.
    EXPECT_DOUBLE_EQ(seller->Y, 20);
    EXPECT_NE(page.Find("Hauptstraße 1  ·  10115 Berlin"), nullptr) << page.AllText();
    EXPECT_NE(page.Find("Tel. 030 123456  ·  rechnung@muster.de"), nullptr);
    const TPageText* title = page.Find("RECHNUNG");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Color, kInkAccent);
    EXPECT_DOUBLE_EQ(title->Y, 20.5);
    const TPageText* back = page.Find("Muster GmbH · Hauptstraße 1 · 10115 Berlin");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Size, 7);
    // The 7 pt return line sits in the window's upper zone; its underline follows 1 mm lower at
    // 61.5.
    EXPECT_DOUBLE_EQ(back->Y, 60.5);
    const TPageLine* underline = Underline(page);
    ASSERT_NE(underline, nullptr);
    EXPECT_DOUBLE_EQ(underline->Y1, 61.5);
    // The underline must stay within the 85 mm address column that starts at x 20.
    EXPECT_LT(underline->X2, 20 + 85);
}

// DIN 5008 form B: the return line in the window's upper zone, the recipient from 62.7 mm on,
// fold marks at 105 and 210 mm and the punch mark at 148.5 mm on the left edge.
TEST_F(Letterhead, TheAddressSitsInTheWindowOfAFormBLetter)
{
    const TPageDrawing page = Drawn();
    const std::vector<std::string> lines = AddressLines(page);
    ASSERT_FALSE(lines.empty());
    const TPageText* recipient = page.Find(lines.front());
    // The first recipient line must fall within 5 mm below the 62.7 mm start of the recipient
    // zone.
    EXPECT_GT(recipient->Y, 62.7);
    EXPECT_LT(recipient->Y, 62.7 + 5);
    // Marks are the only lines ending left of the 20 mm margin. The expected order shows both fold
    // marks are drawn before the punch mark.
    std::vector<double> marks;
    for (const TPageLine& line : page.Lines)
        if (line.X2 < 20)
            marks.push_back(line.Y1);
    EXPECT_EQ(marks, (std::vector<double>{105, 210, 148.5}));
}

// Long name (two lines), trading name, contact, three street lines, city and a foreign country
// line together give up to nine window lines.
TEST_F(Letterhead, NineAddressLinesStayInsideTheWindow)
{
    Inv.Buyer.Name = "Landesbetrieb für Straßenbau und Verkehr Nordrhein-Westfalen Regionalniederlassung Ruhr";
    Inv.Buyer.TradingName = "Straßen.NRW";
    Inv.Buyer.ContactName = "Frau Dr. Weber-Schmidt, Referat Bauunterhalt";
    Inv.Buyer.Address.Line2 = "Haus B, Eingang Süd";
    Inv.Buyer.Address.Line3 = "Postfach 10 20 30";
    Inv.Buyer.Address.Country = "AT";
    const TPageDrawing page = Drawn();
    const std::vector<std::string> lines = AddressLines(page);
    ASSERT_GE(lines.size(), 8u);
    // The form B window ends at 45 + 45 = 90 mm, so the last line may not start below it.
    EXPECT_LE(page.Find(lines.back())->Y, 45 + 45);
}

TEST_F(Letterhead, ALongReturnAddressEndsAtItsUnderline)
{
    Inv.Seller.Name = "Azienda Unita Sanitaria Locale di Reggio Emilia";
    Inv.Seller.Address.Line1 = "Via Amendola, 2";
    const TPageDrawing page = Drawn();
    // The name is too long for the column, so the return line is cut and ends in an ellipsis.
    const TPageText* back = page.FindContaining("Azienda Unita Sanitaria Locale di Reggio Emilia · Via");
    ASSERT_NE(back, nullptr) << page.AllText();
    // "…" takes three bytes in UTF-8, hence the last three bytes are compared.
    EXPECT_EQ(back->Text.substr(back->Text.size() - 3), "…");
    // The tiny tolerance lets the underline end exactly at the column's right edge at 105 mm.
    EXPECT_LE(Underline(page)->X2, 105.001);
}

TEST_F(Letterhead, ForeignSellerShowsItsCountryAndTheBuyerGetsACountryLineOnlyAbroad)
{
    // A lower-case seller country still names the country in the seller line, and a buyer in the
    // same country, compared without regard to case, gets no country line.
    Inv.Seller.Address.Country = "at";
    Inv.Buyer.Address.Country = "AT";
    EXPECT_NE(Drawn().Find("Hauptstraße 1  ·  10115 Berlin  ·  Österreich"), nullptr);
    EXPECT_EQ(AddressLines(Drawn()).back(), "80331 München");

    Inv.Seller.Address.Country = "";
    // An empty seller country does not suppress the buyer's line; foreign country names are
    // written in capitals.
    Inv.Buyer.Address.Country = "CH";
    EXPECT_EQ(AddressLines(Drawn()).back(), "SCHWEIZ");
    Inv.Seller.Address.Country = "De";
    Inv.Buyer.Address.Country = "GB";
    EXPECT_EQ(AddressLines(Drawn()).back(), "VEREINIGTES KÖNIGREICH");
    // A seller country of "De" adds nothing to the seller line.
    EXPECT_NE(Drawn().Find("Hauptstraße 1  ·  10115 Berlin"), nullptr);
}

TEST_F(Letterhead, BuyerAddressLinesInOrder)
{
    Inv.Buyer.TradingName = "Kunde Handel";
    Inv.Buyer.ContactName = "Frau Weber";
    Inv.Buyer.Address.Line2 = "Haus B";
    // Expected order: name, trading name, contact prefixed "z. Hd.", street lines, then postcode
    // and city.
    EXPECT_EQ(AddressLines(Drawn()), (std::vector<std::string>{"Kunde AG", "Kunde Handel", "z. Hd. Frau Weber",
                                                               "Marktplatz 5", "Haus B", "80331 München"}));
    const TPageDrawing page = Drawn();
    // The leading line is bold (F2); the following lines step 4.0 to 4.7 mm apart.
    EXPECT_EQ(page.Find("Kunde AG")->Font, "F2");
    const double pitch = page.Find("Kunde Handel")->Y - page.Find("Kunde AG")->Y;
    EXPECT_LE(pitch, 4.7);
    EXPECT_GE(pitch, 4.0);
}

TEST_F(Letterhead, ABuyerNameWiderThanTheAddressColumnWraps)
{
    Inv.Buyer.Name = "Landesbetrieb für Straßenbau und Verkehr Nordrhein-Westfalen Regionalniederlassung Ruhr";
    const std::vector<std::string> lines = AddressLines(Drawn());
    // Two wrapped name lines plus street and city make four.
    ASSERT_EQ(lines.size(), 4u);
    // Joining with one blank must give back the name, so the wrap only breaks at blanks and drops
    // no words.
    EXPECT_EQ(lines[0] + " " + lines[1], Inv.Buyer.Name);
    // Measures in the same font and 10 pt size as the renderer so the width check matches what was
    // drawn.
    FRenderer->Frame.UseFont(true, 10);
    EXPECT_LE(FRenderer->Frame.TextWidth(lines[0]), 85);
}

TEST_F(Letterhead, AnEmptyBuyerNameLetsTheTradingNameLeadOnce)
{
    Inv.Buyer.Name.clear();
    Inv.Buyer.TradingName = "Kunde Handel";
    const TPageDrawing page = Drawn();
    // With no name, the trading name takes the leading bold place and is not repeated as a second
    // line.
    EXPECT_EQ(AddressLines(page), (std::vector<std::string>{"Kunde Handel", "Marktplatz 5", "80331 München"}));
    EXPECT_EQ(page.Find("Kunde Handel")->Font, "F2");
}

TEST_F(Letterhead, DocumentDataRowsInOrderWithPrecedingInvoices)
{
    Inv.DeliveryDate = EncodeDate(2025, 3, 1);
    Inv.PeriodStart = EncodeDate(2025, 2, 1);
    // Only the first buyer id becomes the customer number row; the second never shows here.
    Inv.Buyer.Ids = {"K-77", "ignored"};
    Inv.ProjectRef = "P1";
    Inv.ProjectName = "Neubau";
    Inv.Currency = "usd";
    // A preceding invoice with date 0 is listed by number alone, as the "R-2" check below shows.
    Inv.Preceding = {{"R-1", EncodeDate(2025, 1, 2)}, {"R-2", 0}, {"R-3", EncodeDate(2025, 1, 4)}};
    const TPageDrawing page = Drawn();
    EXPECT_EQ(DataRows(page), (std::vector<std::string>{"Rechnungsnummer", "Datum", "Fällig am", "Leistungsdatum",
                                                        "Leistungszeitraum", "Käuferreferenz", "Kundennummer",
                                                        "Projekt", "Bezug auf", "Bezug auf", "Bezug auf", "Währung"}));
    // A period with a start but no end is shown as the start date followed by an open dash.
    EXPECT_NE(page.Find("01.02.2025 –"), nullptr) << page.AllText();
    EXPECT_NE(page.Find("P1 – Neubau"), nullptr);
    // Non-breaking spaces join number, "vom" and date, so wrapping cannot split them.
    EXPECT_NE(page.Find("R-1\u00A0vom\u00A002.01.2025"), nullptr) << "number and date never part";
    EXPECT_NE(page.Find("R-2"), nullptr);
    // The currency code is shown as given, without changing its case.
    EXPECT_NE(page.Find("usd"), nullptr);
    // Twelve one-line rows from 47 in steps of 4.6; the title line follows 8 mm below the next row position.
    EXPECT_DOUBLE_EQ(page.Find("Rechnung Nr. R-2025-001")->Y, 47 + 12 * 4.6 + 8);
}

TEST_F(Letterhead, ALongDataValueWrapsRightAlignedUnderItsLabel)
{
    Inv.BuyerReference = "Leitweg 991-12345-67 Abteilung Beschaffung Referat Bauunterhalt Liegenschaft Nord-Ost";
    const TPageDrawing page = Drawn();
    const TPageText* label = page.Find("Käuferreferenz");
    ASSERT_NE(label, nullptr);
    std::vector<const TPageText*> valueLines;
    for (const TPageText& t : page.Texts)
        if (t.Font == "F2" && t.Size == 8.5 && t.Y >= label->Y && t.X >= 118 && t.Y < label->Y + 12)
            valueLines.push_back(&t);
    ASSERT_GE(valueLines.size(), 2u);
    // The value starts one line (3.655 mm) below its label and continues at the same pitch.
    EXPECT_NEAR(valueLines[0]->Y, label->Y + 3.655, 0.01);
    EXPECT_NEAR(valueLines[1]->Y - valueLines[0]->Y, 3.655, 0.01);
}

TEST_F(Letterhead, ASelfBilledInvoiceNamesTheBuyerAsItsIssuer)
{
    Inv.TypeCode = "389";
    const TPageDrawing page = Drawn();
    // A self-billed invoice keeps the "Rechnungsnummer" label while the title changes.
    EXPECT_NE(page.Find("Rechnungsnummer"), nullptr) << page.AllText();
    EXPECT_NE(page.Find("GUTSCHRIFT (SELBSTFAKTURIERUNG)"), nullptr);
    // The issuer row leads the data block and names the buyer with the self-billing note.
    EXPECT_EQ(DataRows(page).front(), "Ausgestellt von");
    EXPECT_NE(page.Find("Kunde AG (Gutschriftsverfahren)"), nullptr);
    EXPECT_NE(page.Find("Muster GmbH"), nullptr) << "the seller stays in the letterhead";
}

TEST_F(Letterhead, ALongSellerNameWrapsBesideTheTitleAndTheLetterheadGrows)
{
    Inv.Seller.Name =
        "Norddeutsche Gerüstbau-, Arbeitsbühnen- und Hebetechnik Vermietungs- und "
        "Montagegesellschaft mbH & Co. KG";
    const TPageDrawing page = Drawn();
    const TPageText* title = page.Find("RECHNUNG");
    ASSERT_NE(title, nullptr);
    // 18 pt is the title's full size; it shrinks only when the seller name leaves it too little
    // room, as the last test shows.
    EXPECT_EQ(title->Size, 18);
    std::vector<const TPageText*> nameLines;
    // Seller name lines are bold, at x 20 and above 45 mm; the return line and window lie lower.
    for (const TPageText& t : page.Texts)
        if (t.Font == "F2" && t.X == 20 && t.Y < 45)
            nameLines.push_back(&t);
    ASSERT_GE(nameLines.size(), 2u);
    std::string joined;
    for (const TPageText* line : nameLines) {
        joined += (joined.empty() ? "" : " ") + line->Text;
        FRenderer->Frame.UseFont(true, line->Size);
        // Each name line, measured in its own size, must end before the title begins.
        EXPECT_LE(20 + FRenderer->Frame.TextWidth(line->Text), title->X) << line->Text;
    }
    EXPECT_EQ(joined, Inv.Seller.Name);
    // Lines[0] is taken as the accent rule under the letterhead; a two-line name pushes it below
    // 32 mm but keeps it above the window area.
    EXPECT_GT(page.Lines[0].Y1, 32) << "the accent rule moves down with the name";
    EXPECT_LT(page.Lines[0].Y1, 45);
}

TEST_F(Letterhead, APartialInvoiceShownAsInvoiceIsTitledRechnung)
{
    Inv.TypeCode = "326";
    // Type code 326 is titled as a partial invoice by default.
    EXPECT_NE(Drawn().Find("TEILRECHNUNG"), nullptr);
    // This flag turns both the title and the number label back to plain invoice wording.
    Inv.PartialAsInvoice = true;
    const TPageDrawing page = Drawn();
    EXPECT_NE(page.Find("RECHNUNG"), nullptr);
    EXPECT_NE(page.Find("Rechnungsnummer"), nullptr);
}

TEST_F(Letterhead, ALongTitleBesideALongSellerNameGetsSmallerInsteadOfOverlapping)
{
    Inv.Seller.Name = "Gebrüder Mustermann KG";
    Inv.TypeCode = "389";
    const TPageDrawing page = Drawn();
    const TPageText* title = page.Find("GUTSCHRIFT (SELBSTFAKTURIERUNG)");
    ASSERT_NE(title, nullptr);
    // The long self-billing title shrinks below its full 18 pt so it fits beside the seller name.
    EXPECT_LT(title->Size, 18);
    FRenderer->Frame.UseFont(true, 15);
    const double nameEnd = 20 + FRenderer->Frame.TextWidth(Inv.Seller.Name);
    // The title keeps a gap of at least 5.9 mm after the seller name, measured in bold 15 pt.
    EXPECT_GE(title->X, nameEnd + 5.9);
}

}  // namespace
