/*
 * Tests the payment, further-details, supporting-documents and electronic-invoice sections drawn
 * one after another from y 30 on a fresh frame. Rows flattens every page into strings by text size
 * and position: 10 pt texts become "# title", 8.5 pt labels at x 20 start a "Label=" row, values
 * at x 65 are appended with wrapped lines joined by a newline, and 7.5 pt notes become "» text".
 * Section keeps the rows after one exact title up to the next title, so each test compares one
 * section's rows.
 */
#include <gtest/gtest.h>

#include "InvoiceFixtures.h"
#include "PageReader.h"
#include "TestFrame.h"
#include "render/InvoiceBlocks.h"

namespace {

class PaymentAndDetails : public testing::Test {
protected:
    TXInvoice Inv = SampleInvoice();

    // Draws both blocks on a fresh page and returns the label/value rows as "Label=Value"
    // plus section titles as "# Title".
    std::vector<std::string> Rows()
    {
        // A new frame per call, so each Rows reflects the invoice as it stands.
        TTestFrame r(Inv);
        r.Frame.MoveTo(30);
        DrawPayment(r.Frame, Inv);
        DrawFurtherDetails(r.Frame, Inv);
        DrawSupportingDocuments(r.Frame, Inv);
        // The false argument is passed unchanged to the electronic invoice section; these tests
        // only assert its rows.
        DrawElectronicInvoice(r.Frame, Inv, false);
        std::vector<std::string> rows;
        for (const TPageDrawing& page : r.Pages())
            for (const TPageText& t : page.Texts) {
                // Titles are checked first, since a title is told apart only by its 10 pt size.
                if (t.Size == 10)
                    rows.push_back("# " + t.Text);
                else if (t.X == 20 && t.Size == 8.5)
                    rows.push_back(t.Text + "=");
                else if (t.X == 65)
                    rows.back() += rows.back().back() == '=' ? t.Text : "\n" + t.Text;
                else if (t.Size == 7.5)
                    rows.push_back("» " + t.Text);
            }
        return rows;
    }

    // The rows of one section.
    std::vector<std::string> Section(const std::string& title)
    {
        const std::vector<std::string> rows = Rows();
        std::vector<std::string> section;
        bool inside = false;
        for (const std::string& row : rows) {
            // Tests whether the row starts with "# ", i.e. is a section title; each title switches
            // the section on or off.
            if (row.rfind("# ", 0) == 0)
                inside = row == "# " + title;
            else if (inside)
                section.push_back(row);
        }
        return section;
    }
};

TEST_F(PaymentAndDetails, PaymentRowsOfATransferInvoice)
{
    Inv.PaymentMeansText = "SEPA credit transfer";
    Inv.PaymentTerms = "Zahlbar binnen 30 Tagen\n2 % Skonto bei Zahlung binnen 10 Tagen";
    // An added entry with neither holder nor BIC gives just a "Konto" row after the first
    // account's rows.
    Inv.Accounts.push_back({"DE12 3456", "", ""});
    EXPECT_EQ(
        Section("Zahlungsinformationen"),
        (std::vector<std::string>{"Zahlungsart=SEPA-Überweisung – SEPA credit transfer", "Fällig am=06.04.2025",
                                  "Zahlungsbedingungen=Zahlbar binnen 30 Tagen\n2 % Skonto bei Zahlung binnen 10 Tagen",
                                  "Kontoinhaber=Muster GmbH", "IBAN=DE89 3704 0044 0532 0130 00", "BIC=COBADEFFXXX",
                                  "Konto=DE12 3456", "Verwendungszweck=R-2025-001"}));
}

TEST_F(PaymentAndDetails, PaymentMeansTextEqualToTheNameIsNotRepeated)
{
    // Free text equal to the name apart from case, or only wrapping it in other words and
    // punctuation, is dropped.
    Inv.PaymentMeansText = "sepa-Überweisung";
    EXPECT_EQ(Section("Zahlungsinformationen").front(), "Zahlungsart=SEPA-Überweisung");
    Inv.PaymentMeansText = "Zahlung per SEPA Überweisung.";
    EXPECT_EQ(Section("Zahlungsinformationen").front(), "Zahlungsart=SEPA-Überweisung");
}

TEST_F(PaymentAndDetails, DirectDebitAndCardRows)
{
    Inv.Accounts.clear();
    // No due date and no accounts remove those rows entirely.
    Inv.DueDate = 0;
    Inv.PaymentMeansCode = "59";
    Inv.RemittanceInfo = "Kd 4711";
    Inv.MandateRef = "M-1";
    Inv.CreditorId = "DE98ZZZ09999999999";
    Inv.DebitedAccount = "DE02120300000000202051";
    Inv.CardPan = "4111111111111111";
    Inv.CardHolder = "M. Muster";
    Inv.CardNetwork = "VISA";
    EXPECT_EQ(
        Section("Zahlungsinformationen"),
        (std::vector<std::string>{"Zahlungsart=SEPA-Lastschrift", "Verwendungszweck=Kd 4711", "Mandatsreferenz=M-1",
                                  "Gläubiger-ID=DE98ZZZ09999999999", "Belastetes Konto=DE02 1203 0000 0000 2020 51",
                                  "Karte=VISA **** 1111, M. Muster"}));
}

TEST_F(PaymentAndDetails, CardNumberShowsAtMostItsLastSixDigits)
{
    Inv.PaymentMeansCode = "48";
    const struct {
        const char* Pan;
        const char* Network;
        const char* Holder;
        const char* Row;
    } cases[] = {
        {"4111111111111111", "", "", "Karte=**** 1111"},
        {"1234567", "VISA", "", "Karte=VISA **** 4567"},
        {"123236", "VISA", "Card holders name", "Karte=VISA **** 123236, Card holders name"},
        {"6789", "", "E. Muster", "Karte=**** 6789, E. Muster"},
    };
    for (const auto& c : cases) {
        Inv.CardPan = c.Pan;
        Inv.CardNetwork = c.Network;
        Inv.CardHolder = c.Holder;
        const std::vector<std::string> rows = Section("Zahlungsinformationen");
        // The card row is the last payment row in every case.
        EXPECT_EQ(rows.back(), c.Row) << c.Pan;
    }
}

TEST_F(PaymentAndDetails, WithoutPaymentDataTheHeadingStandsAlone)
{
    Inv.Accounts.clear();
    Inv.DueDate = 0;
    Inv.PaymentMeansCode.clear();
    // Without payment data the heading is drawn alone and the next section's heading follows
    // directly.
    const std::vector<std::string> rows = Rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], "# Zahlungsinformationen");
    EXPECT_EQ(rows[1], "# Elektronische Rechnung");
}

TEST_F(PaymentAndDetails, FurtherDetailsOnlyWhenSomethingIsGiven)
{
    EXPECT_TRUE(Section("Weitere Angaben").empty());
    // The seller's contact and register entry stand in the footer of every page.
    Inv.Seller.ContactName = "Frau Berg";
    Inv.Seller.LegalId = "HRB 12345";
    EXPECT_TRUE(Section("Weitere Angaben").empty());
    Inv.Buyer.VatId = "DE999";
    // A buyer VAT id is enough to bring the section.
    EXPECT_EQ(Section("Weitere Angaben"), (std::vector<std::string>{"Käufer USt-IdNr.=DE999"}));
}

TEST_F(PaymentAndDetails, FurtherDetailsOfDeliveryPayeeTaxRepAndBuyer)
{
    Inv.DeliveryName = "Baustelle Nord";
    // Delivery address parts are joined with commas and the country code becomes its German name.
    Inv.DeliveryAddress = {"Feldweg 2", "", "", "12345", "Neustadt", "", "DE"};
    Inv.DeliveryLocationId = "GLN 400";
    Inv.Payee.Name = "Factoring AG";
    // Payee ids are listed in order, followed by the register entry.
    Inv.Payee.Ids = {"P1", "P2"};
    Inv.Payee.LegalId = "HRB 1";
    Inv.TaxRep.Name = "Vertreter GmbH";
    Inv.TaxRep.Address = {"Allee 1", "", "", "1010", "Wien", "", "AT"};
    Inv.TaxRep.VatId = "ATU1";
    Inv.Buyer.VatId = "DE999";
    Inv.Buyer.ContactPhone = "089 1";
    Inv.Buyer.EndpointId = "kunde@example.org";
    // Scheme EM reads as "(E-Mail)".
    Inv.Buyer.EndpointScheme = "EM";
    EXPECT_EQ(
        Section("Weitere Angaben"),
        (std::vector<std::string>{
            "Lieferanschrift=Baustelle Nord, Feldweg 2, 12345 Neustadt, Deutschland, Lieferort GLN 400",
            "Zahlungsempfänger=Factoring AG, P1, P2, Register HRB 1",
            "Steuervertreter=Vertreter GmbH, Allee 1, 1010 Wien, Österreich, USt-IdNr. ATU1", "Käufer USt-IdNr.=DE999",
            "Käufer Kontakt=Tel. 089 1", "Käufer el. Adresse=kunde@example.org (E-Mail)"}));
}

// Values that letterhead, address window and footer have no room for are listed here.
TEST_F(PaymentAndDetails, IdentifiersTradingNamesAndAddressPartsOfEveryParty)
{
    Inv.Seller.TradingName = "Muster Beratung";
    Inv.Seller.GlobalId = "4000001123452";
    // Global id schemes are named: 0088 as GLN, 0204 as Leitweg-ID.
    Inv.Seller.GlobalScheme = "0088";
    Inv.Seller.Ids = {"LIEF-4711"};
    Inv.Seller.Address.Line3 = "Hof 2";
    Inv.Seller.Address.Subdivision = "Mitte";
    Inv.Buyer.GlobalId = "991-12345-67";
    Inv.Buyer.GlobalScheme = "0204";
    Inv.Buyer.Address.Subdivision = "Bayern";
    Inv.Buyer.Ids = {"K-100", "K-200"};  // the first is the customer number of the document data
    Inv.TaxRep.Name = "Vertreter GmbH";
    Inv.TaxRep.Address = {"Allee 1", "Hinterhaus", "2. Etage", "1010", "Wien", "Wien-Innere Stadt", "AT"};
    Inv.Payee.Name = "Factoring AG";
    Inv.Payee.GlobalId = "4000009999990";
    Inv.Payee.GlobalScheme = "0088";
    EXPECT_EQ(Section("Weitere Angaben"),
              (std::vector<std::string>{
                  "Zahlungsempfänger=Factoring AG, 4000009999990 (GLN)",
                  "Steuervertreter=Vertreter GmbH, Allee 1, Hinterhaus, 2. Etage, 1010 Wien, Wien-Innere Stadt, "
                  "Österreich",
                  "Lieferant=Handelsname Muster Beratung, 4000001123452 (GLN), LIEF-4711, Hof 2, Mitte",
                  "Käufer=991-12345-67 (Leitweg-ID), K-200, Bayern"}));
}

TEST_F(PaymentAndDetails, DiscountTermsAsSentencesAndAccountsSetApart)
{
    // The structured discount term is turned into a sentence; the plain line after it is kept.
    Inv.PaymentTerms = "#SKONTO#TAGE=7#PROZENT=2.00#\nZahlbar binnen 30 Tagen";
    Inv.Accounts.push_back({"DE02120300000000202051", "Treuhand", ""});
    TTestFrame r(Inv);
    r.Frame.MoveTo(30);
    DrawPayment(r.Frame, Inv);
    const TPageDrawing page = r.LastPage();
    // 7 days after 07.03.2025 is 14.03.2025; 2 % of 11,90 rounds to 0,24, leaving 11,66 to pay.
    EXPECT_NE(page.Find("2 % Skonto bei Zahlung bis 14.03.2025: 0,24 EUR, zu zahlen 11,66 EUR"), nullptr)
        << page.AllText();
    EXPECT_NE(page.Find("Zahlbar binnen 30 Tagen"), nullptr);
    const double firstBic = page.Find("COBADEFFXXX")->Y;
    const double secondHolder = page.Find("Treuhand")->Y;
    // The second account starts more than one value line plus 1 mm after the first account's BIC.
    EXPECT_GT(secondHolder - firstBic, 3.655 + 1) << "a gap between two accounts";
}

TEST_F(PaymentAndDetails, SupportingDocumentsWithSizesAndLinks)
{
    TXAttachment small{"A1", "Stundenzettel", "zeit.pdf", "application/pdf", "", "", TBytes(1023)};
    // 2,500,000 bytes are 2441.4 KB of 1024 bytes, shown as 2.441 KB; 1023 bytes stay in bytes.
    TXAttachment large{"A2", "", "plan.png", "image/png", "", "", TBytes(2500000)};
    TXAttachment linked{"A3", "Vertrag", "", "", "https://example.org/v.pdf", "", {}};
    small.Uri = "https://example.org/zeit";
    // An attachment with only an id is listed under the label "Beleg" with the id as value.
    TXAttachment nothing{"A4", "", "", "", "", "", {}};
    Inv.Attachments = {small, large, linked, nothing};
    EXPECT_EQ(Section("Rechnungsbegründende Unterlagen"),
              (std::vector<std::string>{
                  "A1=Stundenzettel – zeit.pdf (als Dateianhang in diese PDF eingebettet, 1023 Byte) (extern:\n"
                  "https://example.org/zeit)",
                  "A2=plan.png (als Dateianhang in diese PDF eingebettet, 2.441 KB)",
                  "A3=Vertrag (extern: https://example.org/v.pdf)", "Beleg=A4"}));
}

TEST_F(PaymentAndDetails, ElectronicInvoiceSectionNamesFormatSourceAndOverride)
{
    // Only the file name of the source path is shown.
    Inv.SourceFile = "/ablage/eingang/rechnung.xml";
    Inv.TypeCode = "326";
    Inv.PartialAsInvoice = true;
    Inv.Seller.EndpointId = "rechnung@muster.de";
    Inv.Seller.EndpointScheme = "EM";
    EXPECT_EQ(Section("Elektronische Rechnung"),
              (std::vector<std::string>{
                  "Format=ZUGFeRD 2 / Factur-X (PDF/A-3) – Profil XRECHNUNG",
                  "Quelle=X-Rechnung (XRechnung 3.0, Syntax UN/CEFACT CII): rechnung.xml",
                  "Rechnungsart (XML)=Teilrechnung (326), hier als Rechnung dargestellt",
                  "Spezifikation=urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0",
                  "Geschäftsprozess=urn:fdc:peppol.eu:2017:poacc:billing:01:1.0",
                  "Lieferant el. Adr.=rechnung@muster.de (E-Mail)",
                  "» Diese Ansicht wurde aus den strukturierten Rechnungsdaten erzeugt. Maßgeblich sind die "
                  "eingebetteten XML-Daten (factur-x.xml)."}));
}

TEST_F(PaymentAndDetails, AttachmentIdentifierIsNeverCutNorLostWithoutAName)
{
    const std::string longName = "843312_2021-09-30_HU_E-INVOICE_21-620198615-006.pdf";
    Inv.Attachments = {{"21620198615006", "", "", "", "", "", {}},
                       {longName, "", longName, "application/pdf", "", "916", {'%', 'P', 'D', 'F'}},
                       {"LIEFERSCHEIN-2024-000000000000000000001", "Lieferschein", "", "", "", "", {}}};
    EXPECT_EQ(Section("Rechnungsbegründende Unterlagen"),
              (std::vector<std::string>{"Beleg=21620198615006",
                                        "Beleg=" + longName + " (als Dateianhang in diese PDF\neingebettet, 4 Byte)",
                                        "Beleg=LIEFERSCHEIN-2024-000000000000000000001 – Lieferschein"}));
}

// A code without a German name and a partial invoice shown as an invoice each explain the
// document type in one row; a named code needs none.
TEST_F(PaymentAndDetails, OneDocumentTypeRowAtMost)
{
    const struct {
        const char* Code;
        bool PartialAsInvoice;
        const char* Row;
    } cases[] = {
        {"380", false, ""},
        {"", false, ""},
        {"326", false, ""},
        {"326", true, "Rechnungsart (XML)=Teilrechnung (326), hier als Rechnung dargestellt"},
        {"999", true, "Rechnungsart (XML)=Code 999, hier als Rechnung dargestellt"},
    };
    for (const auto& c : cases) {
        Inv.TypeCode = c.Code;
        Inv.PartialAsInvoice = c.PartialAsInvoice;
        std::vector<std::string> typeRows;
        for (const std::string& row : Section("Elektronische Rechnung"))
            if (row.rfind("Rechnungsart", 0) == 0)
                typeRows.push_back(row);
        // An empty expected row means the section must contain no type row.
        EXPECT_EQ(typeRows, c.Row[0] ? std::vector<std::string>{c.Row} : std::vector<std::string>{}) << c.Code;
    }
}

}  // namespace
