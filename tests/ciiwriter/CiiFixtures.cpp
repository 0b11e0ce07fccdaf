/*
 * Builds two invoice models in code: a full one, assembled from small helpers for seller, buyer,
 * lines and document allowances and charges, and a minimal one with only a number. Each helper
 * returns a fresh value that FullCiiFixture copies into the invoice, so calls share no state and
 * every call yields the same model. The full model's amounts agree across lines, allowances,
 * charges, VAT breakdown and totals.
 */
#include "CiiFixtures.h"

#include <string>

namespace {

// Copies the characters byte for byte, so attachment data carries no terminating zero.
TBytes BytesOf(const std::string& text)
{
    return TBytes(text.begin(), text.end());
}

// Name and trading name hold '&', '<' and '>' next to umlauts written as UTF-8 escapes, so the
// written document shows both escaping and encoding.
TXParty Seller()
{
    TXParty p;
    p.GlobalId = "4000001000005";
    p.GlobalScheme = "0088";
    p.Name = "Muster & S\xC3\xB6hne GmbH";
    p.TradingName = "Muster <Werkzeuge>";
    p.LegalId = "HRB 1234";
    p.LegalInfo = "Sitz Berlin, Amtsgericht Charlottenburg";
    p.VatId = "DE123456789";
    p.TaxNo = "201/113/40209";
    p.EndpointId = "rechnung@muster.example";
    p.EndpointScheme = "EM";
    // The literal is split after the escape because a following "e" would otherwise be read as one
    // more hex digit of it.
    p.Address = {
        "Hauptstra\xC3\x9F"
        "e 1",
        "Hinterhaus",
        "",
        "10115",
        "Berlin",
        "",
        "DE"};
    p.ContactName = "Erika Muster";
    p.ContactPhone = "+49 30 1234567";
    p.ContactMail = "erika@muster.example";
    return p;
}

TXParty Buyer()
{
    TXParty p;
    // The buyer is identified through the Ids list rather than GlobalId, and its endpoint equals
    // the invoice's BuyerReference.
    p.Ids = {"K-4711"};
    p.Name = "K\xC3\xA4ufer AG";
    p.VatId = "DE987654321";
    p.EndpointId = "04011000-12345-34";
    p.EndpointScheme = "0204";
    p.Address = {"Marktplatz 5", "", "", "80331", "M\xC3\xBCnchen", "Bayern", "DE"};
    p.ContactMail = "einkauf@kaeufer.example";
    return p;
}

// Amounts agree: 100 × 0.5 = 50, less the 10 % allowance of 5 on base 50, gives LineTotal 45.
// Gross 0.6 less the price discount 0.1 is the net price 0.5.
TXLine ScrewLine()
{
    TXLine l;
    l.Id = "1";
    l.Note = "Erste Lieferung";
    l.Name = "Schraube M6 & Mutter";
    l.Description = "verzinkt, \"rostfrei\"";
    l.SellerItemId = "S-1";
    l.BuyerItemId = "B-1";
    l.StdItemId = "4012345678901";
    l.StdItemScheme = "0160";
    l.OriginCountry = "DE";
    l.ObjectId = "ZAEHLER-1";
    l.ObjectScheme = "AWV";
    l.OrderLineRef = "10";
    l.AccountingRef = "KST-1";
    l.ClassCodes = {{"STI", "31161700"}};
    l.Attributes = {{"Farbe", "silber"}};
    l.Quantity = 100;
    l.UnitCode = "H87";
    l.NetPrice = 0.5;
    l.GrossPrice = 0.6;
    l.PriceDiscount = 0.1;
    l.BaseQuantity = 1;
    l.HasGross = true;
    l.HasPriceDiscount = true;
    l.HasBaseQuantity = true;
    l.LineTotal = 45;
    l.VatCategory = "S";
    l.VatRate = 19;
    l.HasVatRate = true;
    l.PeriodStart = EncodeDate(2024, 2, 1);
    l.PeriodEnd = EncodeDate(2024, 2, 15);
    TXAllowCharge discount;
    discount.Amount = 5;
    discount.BaseAmount = 50;
    discount.Percent = 10;
    discount.HasBase = true;
    discount.HasPercent = true;
    discount.Reason = "Mengenrabatt";
    discount.ReasonCode = "95";
    l.AllowCharges = {discount};
    return l;
}

// The total is passed in, not computed, so callers keep quantity × price equal to it: 2.5 × 40 =
// 100 and 1 × 20 = 20.
TXLine SimpleLine(const std::string& id, const std::string& name, double quantity, const std::string& unit,
                  double price, double total, double rate)
{
    TXLine l;
    l.Id = id;
    l.Name = name;
    l.Quantity = quantity;
    l.UnitCode = unit;
    l.NetPrice = price;
    l.LineTotal = total;
    l.VatCategory = "S";
    l.VatRate = rate;
    l.HasVatRate = true;
    return l;
}

// Every document-level entry gets category S at 19 %, so all of them count toward the 19 %
// breakdown.
TXAllowCharge DocumentEntry(bool isCharge, double amount, const std::string& reason, const std::string& code)
{
    TXAllowCharge e;
    e.IsCharge = isCharge;
    e.Amount = amount;
    e.Reason = reason;
    e.ReasonCode = code;
    e.VatCategory = "S";
    e.VatRate = 19;
    e.HasVatRate = true;
    return e;
}

}  // namespace

TXInvoice FullCiiFixture()
{
    TXInvoice inv;
    inv.CustomizationId = "urn:cen.eu:en16931:2017";
    inv.ProcessId = "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0";
    inv.Number = "RE-2024-001";
    inv.TypeCode = "380";
    inv.IssueDate = EncodeDate(2024, 3, 5);
    inv.DueDate = EncodeDate(2024, 4, 4);
    inv.TaxPointDate = EncodeDate(2024, 3, 1);
    inv.Currency = "EUR";
    inv.TaxCurrency = "USD";
    inv.BuyerReference = "04011000-12345-34";
    inv.OrderRef = "PO-77";
    inv.SalesOrderRef = "SO-88";
    inv.ContractRef = "V-2024";
    inv.ProjectRef = "PRJ-1";
    inv.ReceivingAdviceRef = "WE-5";
    inv.DespatchAdviceRef = "LS-9";
    inv.TenderRef = "LOS-3";
    inv.ObjectRef = "OBJ-42";
    inv.ObjectScheme = "AWV";
    inv.AccountingRef = "4711-KST";
    // The third note has its second '#' at index 3, not 4, so the round-trip test's subject-code
    // check leaves it as plain text.
    inv.Notes = {"#AAI#Lieferung frei Haus", "Bitte \"p\xC3\xBCnktlich\" zahlen & danke <3", "#AB#x"};
    // The second preceding invoice carries the zero date value.
    inv.Preceding = {{"RE-2023-099", EncodeDate(2023, 12, 1)}, {"RE-2023-100", 0}};
    inv.Seller = Seller();
    inv.Buyer = Buyer();
    inv.Payee.Ids = {"PAY-1"};
    inv.Payee.Name = "Factoring Bank";
    inv.Payee.LegalId = "HRB 999";
    inv.Payee.TaxNo = "999/999/99999";
    // The round-trip expectations clear a payee's contact fields, so this value is one the writer
    // drops.
    inv.Payee.ContactName = "not written";
    inv.TaxRep.Name = "Vertreter SARL";
    inv.TaxRep.VatId = "FR12345678901";
    inv.TaxRep.Address = {"1 Rue de la Paix", "", "", "75001", "Paris", "", "FR"};
    // Split so the "d" is not taken into the hex escape.
    inv.DeliveryName =
        "Lager S\xC3\xBC"
        "d";
    inv.DeliveryLocationId = "4000001000012";
    inv.DeliveryLocationScheme = "0088";
    inv.DeliveryAddress = {"Lagerweg 3", "", "", "80999", "M\xC3\xBCnchen", "", "DE"};
    inv.DeliveryDate = EncodeDate(2024, 3, 1);
    inv.PeriodStart = EncodeDate(2024, 2, 1);
    inv.PeriodEnd = EncodeDate(2024, 2, 29);
    inv.PaymentMeansCode = "58";
    inv.PaymentMeansText =
        "SEPA-\xC3\x9C"
        "berweisung";
    inv.RemittanceInfo = "RE-2024-001";
    // The second account has no name and no BIC.
    inv.Accounts = {{"DE02120300000000202051", "Muster GmbH", "BYLADEM1001"}, {"DE02500105170137075030", "", ""}};
    inv.CardPan = "1234";
    inv.CardHolder = "E. Muster";
    inv.MandateRef = "MANDAT-1";
    inv.CreditorId = "DE98ZZZ09999999999";
    inv.DebitedAccount = "DE75512108001245126199";
    inv.PaymentTerms = "Zahlbar innerhalb 30 Tagen\n2 % Skonto bis 15.03.2024";
    // 10 % of base 100 is 10, the AllowanceTotal; the 5 charge is the ChargeTotal.
    TXAllowCharge loyalty = DocumentEntry(false, 10, "Treuerabatt", "95");
    loyalty.BaseAmount = 100;
    loyalty.HasBase = true;
    loyalty.Percent = 10;
    loyalty.HasPercent = true;
    inv.AllowCharges = {loyalty, DocumentEntry(true, 5, "Versand", "FC")};
    inv.Vats = {{"S", 19, true, 140, 26.6, "", ""}, {"S", 7, true, 20, 1.4, "", ""}};
    inv.Lines = {ScrewLine(), SimpleLine("2", "Montage", 2.5, "HUR", 40, 100, 19),
                 SimpleLine("3", "Fachbuch", 1, "C62", 20, 20, 7)};
    // 45 + 100 + 20 = 165; basis 165 − 10 + 5 = 160; tax 26.6 + 1.4 = 28; grand 188; due 188 − 50
    // + 0.4 = 138.4.
    inv.LineTotal = 165;
    inv.AllowanceTotal = 10;
    inv.ChargeTotal = 5;
    inv.TaxBasisTotal = 160;
    inv.TaxTotal = 28;
    inv.GrandTotal = 188;
    inv.Prepaid = 50;
    inv.Rounding = 0.4;
    inv.DuePayable = 138.4;
    // The tax total in the tax currency is 28 × 1.08.
    inv.TaxTotalTaxCurrency = 30.24;
    inv.HasTaxTotalTaxCurrency = true;
    // One attachment embeds data and has '&' in its file name; the other has only a URI, without
    // data or MIME type.
    TXAttachment timesheet;
    timesheet.Id = "ANH-1";
    timesheet.Description = "Stundenzettel";
    timesheet.FileName = "stunden & zettel.pdf";
    timesheet.MimeType = "application/pdf";
    timesheet.Data = BytesOf("%PDF-1.4 Stundenzettel");
    TXAttachment deliveryNote;
    deliveryNote.Id = "ANH-2";
    deliveryNote.Description = "Lieferschein";
    deliveryNote.Uri = "https://lieferschein.example/ls-9.pdf";
    inv.Attachments = {timesheet, deliveryNote};
    return inv;
}

// Every field but the number keeps its default.
TXInvoice MinimalCiiFixture()
{
    TXInvoice inv;
    inv.Number = "M-1";
    return inv;
}
