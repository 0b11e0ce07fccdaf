/*
 * Renders the sample invoice after each test changes the seller data or adds lines, reads the
 * pages back and checks the footer: up to three 7-pt columns starting at x 20, 78 and 136, the
 * page number, the product line and the coloured rule above them. Column collects a column's lines
 * by exact x position below 250, in drawing order. Inv is set up fresh for each test and must be
 * changed before Render, which replaces R; pages are read from R's document afterwards.
 */
#include <gtest/gtest.h>

#include "InvoiceFixtures.h"
#include "PageReader.h"
#include "TestFrame.h"
#include "render/Renderer.h"

namespace {

class Footer : public testing::Test {
protected:
    TXInvoice Inv = SampleInvoice();
    // Holds the renderer so its document stays alive while pages are read.
    std::unique_ptr<TRenderer> R;

    void Render()
    {
        R = std::make_unique<TRenderer>(Inv, kTestFont);
        R->DrawPages();
    }

    double WidthAt7(const std::string& text)
    {
        TTestFrame measure(Inv);
        measure.Frame.UseFont(false, 7);
        return measure.Frame.TextWidth(text);
    }

    static std::vector<std::string> Column(const TPageDrawing& page, double x)
    {
        std::vector<std::string> lines;
        for (const TPageText& t : page.Texts)
            if (t.X == x && t.Y > 250 && t.Size == 7)
                lines.push_back(t.Text);
        return lines;
    }
};

TEST_F(Footer, EveryPageCarriesTheColumnsAndItsNumber)
{
    // 59 more lines push the invoice onto three pages, so every page's footer is checked.
    for (int i = 2; i <= 60; ++i)
        Inv.Lines.push_back(SampleLine(std::to_string(i), "Position"));
    Inv.Seller.TaxNo = "12/345/67890";
    Inv.Seller.LegalId = "HRB 12345";
    Inv.Seller.LegalInfo = "Amtsgericht Berlin";
    Inv.Seller.EndpointId = "e-rechnung@muster.de";
    Render();
    const int pages = R->Document().PageCount();
    ASSERT_EQ(pages, 3);
    for (int i = 0; i < pages; ++i) {
        const TPageDrawing page = ReadPage(R->Document(), i);
        const TPageText* number = page.Find("Seite " + std::to_string(i + 1) + " von 3");
        ASSERT_NE(number, nullptr) << page.AllText();
        // The page number stands on baseline 292 in the bold face.
        EXPECT_DOUBLE_EQ(number->Y, 292);
        EXPECT_EQ(number->Font, "F2");
        EXPECT_EQ(Column(page, 20), (std::vector<std::string>{"Muster GmbH", "Hauptstraße 1", "10115 Berlin"}));
        EXPECT_EQ(Column(page, 78), (std::vector<std::string>{"Telefon: 030 123456", "E-Mail: rechnung@muster.de",
                                                              "E-Rechnung: e-rechnung@muster.de"}));
        EXPECT_EQ(Column(page, 136), (std::vector<std::string>{"USt-IdNr.: DE123456789", "Steuernummer: 12/345/67890",
                                                               "Register: HRB 12345", "Amtsgericht Berlin"}));
        // Footer lines are 3.2 apart from 278, so the third line sits at 284.4.
        EXPECT_DOUBLE_EQ(page.Find("10115 Berlin")->Y, 278 + 2 * 3.2);
        EXPECT_NE(page.Find("ZUGFeRD-Rechnung (Factur-X, Profil XRECHNUNG) · erzeugt aus X-Rechnung mit Vellumo · "
                            "Orvanta IT Quenhausen GmbH"),
                  nullptr);
        // The footer rule is the last line drawn on the page when that one lies at 274; otherwise
        // the first line is taken.
        const TPageLine& rule = page.Lines.back().Y1 == 274 ? page.Lines.back() : page.Lines.front();
        EXPECT_EQ(rule.Color, kInkAccent);
        for (const TPageText& t : page.Texts) {
            // Body text above the rule must end by 268, keeping a gap above it.
            if (t.Y < 274) {
                EXPECT_LE(t.Y, 268) << t.Text;
            }
        }
    }
}

TEST_F(Footer, ASellerWithoutContactOrTaxDataFillsOnlyTheFirstColumn)
{
    Inv.Seller.ContactPhone.clear();
    Inv.Seller.ContactMail.clear();
    Inv.Seller.VatId.clear();
    // A foreign country adds its German name as a fourth line in the address column.
    Inv.Seller.Address.Country = "CH";
    Render();
    const TPageDrawing page = ReadPage(R->Document(), 0);
    EXPECT_EQ(Column(page, 20), (std::vector<std::string>{"Muster GmbH", "Hauptstraße 1", "10115 Berlin", "Schweiz"}));
    EXPECT_TRUE(Column(page, 78).empty());
    EXPECT_TRUE(Column(page, 136).empty());
    EXPECT_NE(page.Find("Seite 1 von 1"), nullptr);
}

TEST_F(Footer, AFullForeignAddressKeepsClearOfTheProductLine)
{
    Inv.Seller.Address = {"Postbus 71", "Gebouw B", "", "1950 AB", "Velsen-Noord", "", "NL"};
    Render();
    const TPageDrawing page = ReadPage(R->Document(), 0);
    EXPECT_EQ(Column(page, 20), (std::vector<std::string>{"Muster GmbH", "Postbus 71", "Gebouw B",
                                                          "1950 AB Velsen-Noord", "Niederlande"}));
    // The last of five lines lands at 287.6 instead of 278 + 4 × 3.2 = 290.8.
    EXPECT_NEAR(page.Find("Niederlande")->Y, 278 + 3 * 3.2, 0.001) << "the fifth line raises the footer by one";
}

TEST_F(Footer, AnElectronicAddressEqualToTheMailIsListedOnce)
{
    // The comparison ignores case: this address equals the mail address except for letter case, so
    // no third line appears.
    Inv.Seller.EndpointId = "RECHNUNG@muster.de";
    Render();
    EXPECT_EQ(Column(ReadPage(R->Document(), 0), 78),
              (std::vector<std::string>{"Telefon: 030 123456", "E-Mail: rechnung@muster.de"}));
}

// The register entry is named only here, so its scheme comes with it.
TEST_F(Footer, TheRegisterEntryNamesItsScheme)
{
    // The scheme code is shown as its name in parentheses, which here wraps onto a second line.
    Inv.Seller.LegalId = "5567321707";
    Inv.Seller.LegalScheme = "0007";
    Render();
    const TPageDrawing page = ReadPage(R->Document(), 0);
    EXPECT_EQ(Column(page, 136), (std::vector<std::string>{"USt-IdNr.: DE123456789",
                                                           "Register: 5567321707 (Organisationsnummer", "(SE))"}));
}

TEST_F(Footer, ALongSellerNameWrapsInItsColumn)
{
    // Wider than a footer column, but within the letterhead's 170 mm at 15 pt.
    Inv.Seller.Name = "Norddeutsche Maschinenbau- und Anlagenvertriebs GmbH";
    Render();
    const std::vector<std::string> column = Column(ReadPage(R->Document(), 0), 20);
    // Two lines of name plus at least the street and city lines.
    ASSERT_GE(column.size(), 4u);
    EXPECT_EQ(column[0] + " " + column[1], Inv.Seller.Name);
    for (const std::string& line : column)
        EXPECT_LE(WidthAt7(line), 56) << line;
}

// Managing directors, legal form and register court are required on business letters: they wrap
// instead of being cut, the footer grows upwards and the body ends higher on every page.
TEST_F(Footer, LegalDataWrapsAndTheBodyMakesRoomOnEveryPage)
{
    Inv.Seller.LegalId = "HRB 123456";
    Inv.Seller.LegalInfo =
        "GmbH, Sitz Stuttgart, Amtsgericht Stuttgart HRB 123456\nGeschäftsführer: Dr. Egon "
        "Schrempp-Müller, Annegret Kramp-Wiesenthal, Hans-Joachim Lüdenscheidt";
    for (int i = 2; i <= 60; ++i)
        Inv.Lines.push_back(SampleLine(std::to_string(i), "Position"));
    Render();
    const int pages = R->Document().PageCount();
    ASSERT_GE(pages, 2);
    for (int i = 0; i < pages; ++i) {
        const TPageDrawing page = ReadPage(R->Document(), i);
        std::vector<const TPageText*> column;
        for (const TPageText& t : page.Texts)
            if (t.X == 136 && t.Size == 7 && t.Y > 240)
                column.push_back(&t);
        ASSERT_GT(column.size(), 4u);
        std::string joined;
        for (const TPageText* line : column) {
            joined += line->Text + " ";
            EXPECT_LE(136 + WidthAt7(line->Text), 190.001) << line->Text;
            EXPECT_LT(line->Y, 290) << "clear of the product line";
        }
        EXPECT_NE(joined.find("Hans-Joachim Lüdenscheidt"), std::string::npos) << joined;
        EXPECT_EQ(joined.find("…"), std::string::npos);
        // The rule sits 4 above the first line of the tallest column.
        const double footerTop = column.front()->Y - 4;
        double rule = 0;
        for (const TPageLine& line : page.Lines)
            if (line.Color == kInkAccent && line.X1 == 20 && line.X2 == 190 && line.Y1 > 240)
                rule = line.Y1;
        EXPECT_NEAR(rule, footerTop, 0.01);
        EXPECT_LT(rule, 274);
        for (const TPageText& t : page.Texts)
            if (t.Y < footerTop)
                EXPECT_LE(t.Y, 268 - (274 - rule) + 0.001) << t.Text;
    }
}

}  // namespace
