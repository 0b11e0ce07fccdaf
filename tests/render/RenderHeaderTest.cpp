#include <gtest/gtest.h>

#include "InvoiceFixtures.h"
#include "PageReader.h"
#include "TestFrame.h"
#include "render/InvoiceBlocks.h"

namespace {

class Letterhead : public testing::Test {
protected:
    TXInvoice Inv = SampleInvoice();

    TPageDrawing Drawn()
    {
        FRenderer = std::make_unique<TTestFrame>(Inv);
        FRenderer->DrawHead(Inv);
        return FRenderer->Page(0);
    }

    double Y() const { return FRenderer->Frame.Y(); }

    std::vector<std::string> AddressLines(const TPageDrawing& page) const
    {
        std::vector<std::string> lines;
        for (const TPageText& t : page.Texts)
            if (t.X == 20 && t.Y >= 54 && t.Size == 10)
                lines.push_back(t.Text);
        return lines;
    }

    std::vector<std::string> DataRows(const TPageDrawing& page) const
    {
        std::vector<std::string> rows;
        for (const TPageText& t : page.Texts)
            if (t.X == 118)
                rows.push_back(t.Text);
        return rows;
    }

    std::unique_ptr<TTestFrame> FRenderer;
};

TEST_F(Letterhead, AShortHeaderPutsTheTitleLineAt98AndTheTableBelowIt)
{
    Inv.BuyerReference.clear();
    const TPageDrawing page = Drawn();
    const TPageText* titleLine = page.Find("Rechnung Nr. R-2025-001");
    ASSERT_NE(titleLine, nullptr) << page.AllText();
    EXPECT_DOUBLE_EQ(titleLine->Y, 98);
    EXPECT_EQ(titleLine->Size, 13);
    EXPECT_DOUBLE_EQ(Y(), 105);

    DrawNotes(FRenderer->Frame, Inv);
    DrawLineTable(FRenderer->Frame, Inv);
    const TPageDrawing withTable = FRenderer->Page(0);
    EXPECT_DOUBLE_EQ(withTable.Find("Pos.")->Y, 108);
    EXPECT_DOUBLE_EQ(withTable.Find("Beratung")->Y, 114.5);
}

TEST_F(Letterhead, DrawsSellerTitleAndReturnAddressInTheirPlaces)
{
    const TPageDrawing page = Drawn();
    const TPageText* seller = page.Find("Muster GmbH");
    ASSERT_NE(seller, nullptr);
    EXPECT_EQ(seller->Size, 15);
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
    EXPECT_DOUBLE_EQ(back->Y, 47);
    ASSERT_EQ(page.Lines.size(), 2u);
    EXPECT_DOUBLE_EQ(page.Lines[1].Y1, 48);
    EXPECT_EQ(page.Lines[1].Color, (TRgb{160, 160, 160}));
    EXPECT_LT(page.Lines[1].X2, 20 + 85);
}

TEST_F(Letterhead, ALongReturnAddressEndsAtItsUnderline)
{
    Inv.Seller.Name = "Azienda Unita Sanitaria Locale di Reggio Emilia";
    Inv.Seller.Address.Line1 = "Via Amendola, 2";
    const TPageDrawing page = Drawn();
    const TPageText* back = page.FindContaining("Azienda Unita Sanitaria Locale di Reggio Emilia · Via");
    ASSERT_NE(back, nullptr) << page.AllText();
    EXPECT_EQ(back->Text.substr(back->Text.size() - 3), "…");
    EXPECT_LE(page.Lines[1].X2, 105.001);
}

TEST_F(Letterhead, ForeignSellerShowsItsCountryAndTheBuyerGetsACountryLineOnlyAbroad)
{
    Inv.Seller.Address.Country = "at";
    Inv.Buyer.Address.Country = "AT";
    EXPECT_NE(Drawn().Find("Hauptstraße 1  ·  10115 Berlin  ·  Österreich"), nullptr);
    EXPECT_EQ(AddressLines(Drawn()).back(), "80331 München");

    Inv.Seller.Address.Country = "";
    Inv.Buyer.Address.Country = "CH";
    EXPECT_EQ(AddressLines(Drawn()).back(), "SCHWEIZ");
    Inv.Seller.Address.Country = "De";
    Inv.Buyer.Address.Country = "GB";
    EXPECT_EQ(AddressLines(Drawn()).back(), "VEREINIGTES KÖNIGREICH");
    EXPECT_NE(Drawn().Find("Hauptstraße 1  ·  10115 Berlin"), nullptr);
}

TEST_F(Letterhead, BuyerAddressLinesInOrder)
{
    Inv.Buyer.TradingName = "Kunde Handel";
    Inv.Buyer.ContactName = "Frau Weber";
    Inv.Buyer.Address.Line2 = "Haus B";
    EXPECT_EQ(AddressLines(Drawn()), (std::vector<std::string>{"Kunde AG", "Kunde Handel", "z. Hd. Frau Weber",
                                                               "Marktplatz 5", "Haus B", "80331 München"}));
    const TPageDrawing page = Drawn();
    EXPECT_EQ(page.Find("Kunde AG")->Font, "F2");
    EXPECT_DOUBLE_EQ(page.Find("Kunde Handel")->Y, 54 + 4.7);
}

TEST_F(Letterhead, ABuyerNameWiderThanTheAddressColumnWraps)
{
    Inv.Buyer.Name = "Landesbetrieb für Straßenbau und Verkehr Nordrhein-Westfalen Regionalniederlassung Ruhr";
    const std::vector<std::string> lines = AddressLines(Drawn());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0] + " " + lines[1], Inv.Buyer.Name);
    FRenderer->Frame.UseFont(true, 10);
    EXPECT_LE(FRenderer->Frame.TextWidth(lines[0]), 95);
}

TEST_F(Letterhead, AnEmptyBuyerNameLetsTheTradingNameLeadOnce)
{
    Inv.Buyer.Name.clear();
    Inv.Buyer.TradingName = "Kunde Handel";
    const TPageDrawing page = Drawn();
    EXPECT_EQ(AddressLines(page), (std::vector<std::string>{"Kunde Handel", "Marktplatz 5", "80331 München"}));
    EXPECT_EQ(page.Find("Kunde Handel")->Font, "F2");
}

TEST_F(Letterhead, DocumentDataRowsInOrderWithPrecedingInvoices)
{
    Inv.DeliveryDate = EncodeDate(2025, 3, 1);
    Inv.PeriodStart = EncodeDate(2025, 2, 1);
    Inv.Buyer.Ids = {"K-77", "ignored"};
    Inv.ProjectRef = "P1";
    Inv.ProjectName = "Neubau";
    Inv.Currency = "usd";
    Inv.Preceding = {{"R-1", EncodeDate(2025, 1, 2)}, {"R-2", 0}, {"R-3", EncodeDate(2025, 1, 4)}};
    const TPageDrawing page = Drawn();
    EXPECT_EQ(DataRows(page), (std::vector<std::string>{"Rechnung-Nr.", "Datum", "Fällig am", "Leistungsdatum",
                                                         "Leistungszeitraum", "Käuferreferenz", "Kundennummer",
                                                         "Projekt", "Bezug auf", "Bezug auf", "Bezug auf", "Währung"}));
    EXPECT_NE(page.Find("01.02.2025 –"), nullptr) << page.AllText();
    EXPECT_NE(page.Find("P1 – Neubau"), nullptr);
    EXPECT_NE(page.Find("R-1 vom 02.01.2025"), nullptr);
    EXPECT_NE(page.Find("R-2"), nullptr);
    EXPECT_NE(page.Find("usd"), nullptr);
    // Twelve one-line rows from 47 in steps of 4.6; the title line follows 8 mm below the next row position.
    EXPECT_DOUBLE_EQ(page.Find("Rechnung Nr. R-2025-001")->Y, 47 + 12 * 4.6 + 8);
}

TEST_F(Letterhead, ALongDataValueWrapsRightAlignedUnderItsLabel)
{
    Inv.BuyerReference = "Leitweg 991-12345-67 Abteilung Beschaffung Referat Bauunterhalt";
    const TPageDrawing page = Drawn();
    const TPageText* label = page.Find("Käuferreferenz");
    ASSERT_NE(label, nullptr);
    std::vector<const TPageText*> valueLines;
    for (const TPageText& t : page.Texts)
        if (t.Font == "F2" && t.Size == 8.5 && t.Y >= label->Y && t.X > 140)
            valueLines.push_back(&t);
    ASSERT_GE(valueLines.size(), 2u);
    EXPECT_DOUBLE_EQ(valueLines[0]->Y, label->Y);
    EXPECT_NEAR(valueLines[1]->Y - valueLines[0]->Y, 3.655, 0.01);
}

TEST_F(Letterhead, TheNumberLabelUsesTheFirstWordOfTheDocumentType)
{
    Inv.TypeCode = "389";
    const TPageDrawing page = Drawn();
    EXPECT_NE(page.Find("Gutschrift-Nr."), nullptr) << page.AllText();
    EXPECT_NE(page.Find("GUTSCHRIFT (SELBSTFAKTURIERUNG)"), nullptr);
}

TEST_F(Letterhead, APartialInvoiceShownAsInvoiceIsTitledRechnung)
{
    Inv.TypeCode = "326";
    EXPECT_NE(Drawn().Find("TEILRECHNUNG"), nullptr);
    Inv.PartialAsInvoice = true;
    const TPageDrawing page = Drawn();
    EXPECT_NE(page.Find("RECHNUNG"), nullptr);
    EXPECT_NE(page.Find("Rechnung-Nr."), nullptr);
}

TEST_F(Letterhead, ALongTitleBesideALongSellerNameGetsSmallerInsteadOfOverlapping)
{
    Inv.Seller.Name = "Gebrüder Mustermann KG";
    Inv.TypeCode = "389";
    const TPageDrawing page = Drawn();
    const TPageText* title = page.Find("GUTSCHRIFT (SELBSTFAKTURIERUNG)");
    ASSERT_NE(title, nullptr);
    EXPECT_LT(title->Size, 18);
    FRenderer->Frame.UseFont(true, 15);
    const double nameEnd = 20 + FRenderer->Frame.TextWidth(Inv.Seller.Name);
    EXPECT_GE(title->X, nameEnd + 5.9);
}

}  // namespace
