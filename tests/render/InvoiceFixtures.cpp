/*
 * Builds the sample invoice the renderer tests share: a CII invoice in EUR with a German seller
 * and buyer and one line of 10,00 at 19 % VAT. Its totals agree, 10 net plus 1,90 tax making 11,90
 * both grand total and due amount. It uses payment means 58 and a single account with IBAN, holder
 * and BIC. SampleLine fills the item fields of one line, and SampleInvoice adds one such line to
 * the header and totals. Tests copy the result and change one field each.
 */
#include "InvoiceFixtures.h"

TXLine SampleLine(const std::string& id, const std::string& name)
{
    TXLine line;
    line.Id = id;
    line.Name = name;
    line.Quantity = 1;
    line.UnitCode = "H87";
    line.NetPrice = 10;
    line.LineTotal = 10;
    line.VatCategory = "S";
    line.VatRate = 19;
    line.HasVatRate = true;
    return line;
}

TXInvoice SampleInvoice()
{
    TXInvoice inv;
    inv.Syntax = TXSyntax::sxCII;
    inv.CustomizationId = "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
    inv.ProcessId = "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0";
    inv.Number = "R-2025-001";
    inv.TypeCode = "380";
    inv.IssueDate = EncodeDate(2025, 3, 7);
    inv.DueDate = EncodeDate(2025, 4, 6);
    inv.Currency = "EUR";
    inv.BuyerReference = "04011000-12345-03";

    inv.Seller.Name = "Muster GmbH";
    inv.Seller.Address = {"Hauptstraße 1", "", "", "10115", "Berlin", "", "DE"};
    inv.Seller.VatId = "DE123456789";
    inv.Seller.ContactPhone = "030 123456";
    inv.Seller.ContactMail = "rechnung@muster.de";

    inv.Buyer.Name = "Kunde AG";
    inv.Buyer.Address = {"Marktplatz 5", "", "", "80331", "München", "", "DE"};

    inv.Lines.push_back(SampleLine("1", "Beratung"));
    inv.LineTotal = 10;
    inv.TaxBasisTotal = 10;
    inv.Vats.push_back({"S", 19, true, 10, 1.9, "", ""});
    inv.TaxTotal = 1.9;
    inv.GrandTotal = 11.9;
    inv.DuePayable = 11.9;

    inv.PaymentMeansCode = "58";
    // The GiroCode payload tests expect this first account's IBAN and BIC verbatim in their sample
    // payload.
    inv.Accounts.push_back({"DE89370400440532013000", "Muster GmbH", "COBADEFFXXX"});
    return inv;
}
