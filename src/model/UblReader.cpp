/*
 * Reads a UBL Invoice or CreditNote into a TXInvoice. ReadUblInvoice decides from the root's local
 * name whether it is a credit note, then calls the section readers in a fixed order, ending with
 * the lines. The order matters where one reader depends on another. ReadPayment takes a
 * PaymentDueDate only when the header left DueDate at zero, and ReadTaxTotals compares amounts
 * with TaxCurrency and Currency from the header. All lookups go through the local-name helpers, so
 * a missing element gives empty text instead of an error.
 */
#include "model/UblReader.h"

#include <initializer_list>
#include <string_view>

#include "base/AsciiText.h"
#include "model/AttachmentBinary.h"
#include "model/Readers.h"
#include "model/XmlNodes.h"
#include "model/XmlValues.h"

namespace {

using Path = std::initializer_list<std::string_view>;

// An absent path gives empty text, which is passed to ParseNumber as is. DateAt does the same with
// ParseXmlDate.
double NumberAt(pugi::xml_node node, Path path)
{
    return ParseNumber(PathText(node, path));
}

TDateTime DateAt(pugi::xml_node node, Path path)
{
    return ParseXmlDate(PathText(node, path));
}

// Tells an element with content apart from one that is absent or holds only whitespace. The Has*
// flags use this, because a parsed number alone cannot show whether the value was given.
bool HasTextAt(pugi::xml_node node, Path path)
{
    return HasText(FindPath(node, path));
}

void ReadHeader(TXInvoice& invoice, pugi::xml_node root, bool creditNote)
{
    invoice.CustomizationId = PathText(root, {"CustomizationID"});
    invoice.ProcessId = PathText(root, {"ProfileID"});
    invoice.Number = PathText(root, {"ID"});
    invoice.IssueDate = DateAt(root, {"IssueDate"});
    invoice.DueDate = DateAt(root, {"DueDate"});

    // The element holding the type code depends on the document kind. When it is absent, the code
    // defaults to 380 for an invoice and 381 for a credit note.
    invoice.TypeCode = PathText(root, {creditNote ? "CreditNoteTypeCode" : "InvoiceTypeCode"});
    if (invoice.TypeCode.empty())
        invoice.TypeCode = creditNote ? "381" : "380";

    // Each Note is trimmed and blank ones are dropped. The rest keep their document order.
    for (pugi::xml_node note : FindChildren(root, "Note")) {
        std::string text = TrimText(NodeText(note));
        if (!text.empty())
            invoice.Notes.push_back(std::move(text));
    }

    invoice.TaxPointDate = DateAt(root, {"TaxPointDate"});
    invoice.Currency = PathText(root, {"DocumentCurrencyCode"});
    invoice.TaxCurrency = PathText(root, {"TaxCurrencyCode"});
    invoice.AccountingRef = PathText(root, {"AccountingCost"});
    invoice.BuyerReference = PathText(root, {"BuyerReference"});
    invoice.PeriodStart = DateAt(root, {"InvoicePeriod", "StartDate"});
    invoice.PeriodEnd = DateAt(root, {"InvoicePeriod", "EndDate"});
}

void ReadReferences(TXInvoice& invoice, pugi::xml_node root)
{
    invoice.OrderRef = PathText(root, {"OrderReference", "ID"});
    invoice.SalesOrderRef = PathText(root, {"OrderReference", "SalesOrderID"});

    // A billing reference without a preceding invoice number is dropped, even when it has a date.
    for (pugi::xml_node billing : FindChildren(root, "BillingReference")) {
        TXPrecedingInvoice preceding;
        preceding.Number = PathText(billing, {"InvoiceDocumentReference", "ID"});
        preceding.Date = DateAt(billing, {"InvoiceDocumentReference", "IssueDate"});
        if (!preceding.Number.empty())
            invoice.Preceding.push_back(std::move(preceding));
    }

    invoice.DespatchAdviceRef = PathText(root, {"DespatchDocumentReference", "ID"});
    invoice.ReceivingAdviceRef = PathText(root, {"ReceiptDocumentReference", "ID"});
    invoice.TenderRef = PathText(root, {"OriginatorDocumentReference", "ID"});
    invoice.ContractRef = PathText(root, {"ContractDocumentReference", "ID"});
    invoice.ProjectRef = PathText(root, {"ProjectReference", "ID"});
}

// Document type 130 marks the invoiced object identifier (BT-18); every other additional
// document reference is a supporting document (BG-24), with or without content.
void ReadDocumentReferences(TXInvoice& invoice, pugi::xml_node root)
{
    for (pugi::xml_node reference : FindChildren(root, "AdditionalDocumentReference")) {
        std::string typeCode = PathText(reference, {"DocumentTypeCode"});
        // With several type-130 references, the last one sets ObjectRef and ObjectScheme. Every
        // other reference becomes an attachment, even one without an ID.
        if (typeCode == "130") {
            invoice.ObjectRef = PathText(reference, {"ID"});
            invoice.ObjectScheme = AttrValue(FindChild(reference, "ID"), "schemeID");
            continue;
        }
        TXAttachment attachment;
        attachment.Id = PathText(reference, {"ID"});
        attachment.TypeCode = std::move(typeCode);
        attachment.Description = PathText(reference, {"DocumentDescription"});
        attachment.Uri = PathText(reference, {"Attachment", "ExternalReference", "URI"});
        if (const pugi::xml_node binary = FindPath(reference, {"Attachment", "EmbeddedDocumentBinaryObject"}))
            ReadAttachmentBinary(attachment, binary);
        invoice.Attachments.push_back(std::move(attachment));
    }
}

void ReadParties(TXInvoice& invoice, pugi::xml_node root)
{
    // ReadUblParty always needs a target for a SEPA identifier, so the buyer's and the tax
    // representative's go into a throwaway string. Seller and payee both write CreditorId. The
    // payee is read later, so a SEPA identifier on the payee replaces the seller's.
    std::string discardedSepaId;
    ReadUblParty(FindPath(root, {"AccountingSupplierParty", "Party"}), invoice.Seller, invoice.CreditorId);
    ReadUblParty(FindPath(root, {"AccountingCustomerParty", "Party"}), invoice.Buyer, discardedSepaId);
    ReadUblParty(FindChild(root, "PayeeParty"), invoice.Payee, invoice.CreditorId);
    ReadUblParty(FindChild(root, "TaxRepresentativeParty"), invoice.TaxRep, discardedSepaId);
}

void ReadDelivery(TXInvoice& invoice, pugi::xml_node root)
{
    pugi::xml_node delivery = FindChild(root, "Delivery");
    // Without a Delivery element, every delivery field keeps its prior value.
    if (!delivery)
        return;
    invoice.DeliveryDate = DateAt(delivery, {"ActualDeliveryDate"});
    invoice.DeliveryLocationId = PathText(delivery, {"DeliveryLocation", "ID"});
    invoice.DeliveryLocationScheme = AttrValue(FindPath(delivery, {"DeliveryLocation", "ID"}), "schemeID");
    ReadUblAddress(FindPath(delivery, {"DeliveryLocation", "Address"}), invoice.DeliveryAddress);
    invoice.DeliveryName = PathText(delivery, {"DeliveryParty", "PartyName", "Name"});
}

// Several PaymentMeans may stand side by side (e.g. a transfer and a card): the first code
// and the first payment reference win, while every creditor account is kept.
void ReadPayment(TXInvoice& invoice, pugi::xml_node root)
{
    for (pugi::xml_node means : FindChildren(root, "PaymentMeans")) {
        // The code comes from the first PaymentMeans whose code is non-empty. Its name attribute
        // is taken together with it, from the same element.
        if (invoice.PaymentMeansCode.empty()) {
            pugi::xml_node code = FindChild(means, "PaymentMeansCode");
            invoice.PaymentMeansCode = TrimText(NodeText(code));
            invoice.PaymentMeansText = AttrValue(code, "name");
        }
        // A zero DueDate means the header had none. It is then taken from a means that has a
        // PaymentDueDate element, and a later means can still fill it if that date parsed to zero.
        if (invoice.DueDate == 0 && FindChild(means, "PaymentDueDate"))
            invoice.DueDate = DateAt(means, {"PaymentDueDate"});
        if (invoice.RemittanceInfo.empty())
            invoice.RemittanceInfo = PathText(means, {"PaymentID"});

        // Each means with a PayeeFinancialAccount adds one entry, even when its IBAN is empty.
        if (pugi::xml_node account = FindChild(means, "PayeeFinancialAccount")) {
            TXAccount entry;
            entry.Iban = PathText(account, {"ID"});
            entry.Name = PathText(account, {"Name"});
            entry.Bic = PathText(account, {"FinancialInstitutionBranch", "ID"});
            invoice.Accounts.push_back(std::move(entry));
        }
        // Card and mandate fields are overwritten by each later means that has them, so the last
        // one wins.
        if (pugi::xml_node card = FindChild(means, "CardAccount")) {
            invoice.CardPan = PathText(card, {"PrimaryAccountNumberID"});
            invoice.CardHolder = PathText(card, {"HolderName"});
            invoice.CardNetwork = PathText(card, {"NetworkID"});
        }
        if (pugi::xml_node mandate = FindChild(means, "PaymentMandate")) {
            invoice.MandateRef = PathText(mandate, {"ID"});
            invoice.DebitedAccount = PathText(mandate, {"PayerFinancialAccount", "ID"});
        }
    }

    for (pugi::xml_node terms : FindChildren(root, "PaymentTerms")) {
        std::string note = PathText(terms, {"Note"});
        if (note.empty())
            continue;
        // Non-empty notes are joined with newlines. For example, "30 Tage" and "2 % Skonto" become
        // "30 Tage\n2 % Skonto".
        if (!invoice.PaymentTerms.empty())
            invoice.PaymentTerms += '\n';
        invoice.PaymentTerms += note;
    }
}

// A second TaxTotal in the VAT accounting currency (BT-6) carries only BT-111; its
// subtotals would repeat the breakdown in the other currency.
void ReadTaxTotals(TXInvoice& invoice, pugi::xml_node root)
{
    for (pugi::xml_node total : FindChildren(root, "TaxTotal")) {
        pugi::xml_node amount = FindChild(total, "TaxAmount");
        // A TaxTotal counts as the tax-currency one only when three things hold: TaxCurrency is
        // set, the amount's currencyID matches it in any letter case, and TaxCurrency differs from
        // the document currency. Otherwise each TaxTotal is read as a main one, TaxTotal takes the
        // last amount, and all their subtotals are appended.
        bool inTaxCurrency = !invoice.TaxCurrency.empty() &&
                             SameIgnoringAsciiCase(AttrValue(amount, "currencyID"), invoice.TaxCurrency) &&
                             !SameIgnoringAsciiCase(invoice.TaxCurrency, invoice.Currency);
        if (inTaxCurrency) {
            invoice.TaxTotalTaxCurrency = ParseNumber(NodeText(amount));
            invoice.HasTaxTotalTaxCurrency = true;
            continue;
        }
        invoice.TaxTotal = ParseNumber(NodeText(amount));
        for (pugi::xml_node subtotal : FindChildren(total, "TaxSubtotal")) {
            TXVat vat;
            vat.Basis = NumberAt(subtotal, {"TaxableAmount"});
            vat.Amount = NumberAt(subtotal, {"TaxAmount"});
            vat.Category = PathText(subtotal, {"TaxCategory", "ID"});
            // Set from the presence of text, so that an absent Percent can be told apart from a
            // rate of 0 %.
            vat.HasRate = HasTextAt(subtotal, {"TaxCategory", "Percent"});
            vat.Rate = NumberAt(subtotal, {"TaxCategory", "Percent"});
            vat.ExemptCode = PathText(subtotal, {"TaxCategory", "TaxExemptionReasonCode"});
            vat.ExemptReason = PathText(subtotal, {"TaxCategory", "TaxExemptionReason"});
            invoice.Vats.push_back(std::move(vat));
        }
    }
}

void ReadMonetaryTotal(TXInvoice& invoice, pugi::xml_node root)
{
    // Without LegalMonetaryTotal, totals is a null node and every amount below is parsed from
    // empty text.
    pugi::xml_node totals = FindChild(root, "LegalMonetaryTotal");
    invoice.LineTotal = NumberAt(totals, {"LineExtensionAmount"});
    invoice.TaxBasisTotal = NumberAt(totals, {"TaxExclusiveAmount"});
    invoice.GrandTotal = NumberAt(totals, {"TaxInclusiveAmount"});
    invoice.AllowanceTotal = NumberAt(totals, {"AllowanceTotalAmount"});
    invoice.ChargeTotal = NumberAt(totals, {"ChargeTotalAmount"});
    invoice.Prepaid = NumberAt(totals, {"PrepaidAmount"});
    invoice.Rounding = NumberAt(totals, {"PayableRoundingAmount"});
    invoice.DuePayable = NumberAt(totals, {"PayableAmount"});
}

void ReadItem(TXLine& line, pugi::xml_node item)
{
    line.Description = PathText(item, {"Description"});
    line.Name = PathText(item, {"Name"});
    line.BuyerItemId = PathText(item, {"BuyersItemIdentification", "ID"});
    line.SellerItemId = PathText(item, {"SellersItemIdentification", "ID"});
    line.StdItemId = PathText(item, {"StandardItemIdentification", "ID"});
    line.StdItemScheme = AttrValue(FindPath(item, {"StandardItemIdentification", "ID"}), "schemeID");
    line.OriginCountry = PathText(item, {"OriginCountry", "IdentificationCode"});

    for (pugi::xml_node classification : FindChildren(item, "CommodityClassification")) {
        pugi::xml_node code = FindChild(classification, "ItemClassificationCode");
        // The code text is trimmed and entries without a code are dropped. The listID is kept as
        // read, even when it is empty.
        TXAttribute entry{AttrValue(code, "listID"), TrimText(NodeText(code))};
        if (!entry.Value.empty())
            line.ClassCodes.push_back(std::move(entry));
    }

    line.VatCategory = PathText(item, {"ClassifiedTaxCategory", "ID"});
    line.HasVatRate = HasTextAt(item, {"ClassifiedTaxCategory", "Percent"});
    line.VatRate = NumberAt(item, {"ClassifiedTaxCategory", "Percent"});

    // Each property is appended as read, even when its name and value are both empty.
    for (pugi::xml_node property : FindChildren(item, "AdditionalItemProperty"))
        line.Attributes.push_back({PathText(property, {"Name"}), PathText(property, {"Value"})});
}

// The price allowance is the discount from gross to net price (BT-147, BT-148); UBL allows
// only allowances here, so its ChargeIndicator is not consulted.
void ReadPrice(TXLine& line, pugi::xml_node price)
{
    line.NetPrice = NumberAt(price, {"PriceAmount"});
    line.HasBaseQuantity = HasTextAt(price, {"BaseQuantity"});
    line.BaseQuantity = NumberAt(price, {"BaseQuantity"});
    line.BaseQuantityUnit = AttrValue(FindChild(price, "BaseQuantity"), "unitCode");

    // Only the first AllowanceCharge under Price is read. Without one, the discount and gross
    // fields and their flags stay untouched.
    pugi::xml_node discount = FindChild(price, "AllowanceCharge");
    if (!discount)
        return;
    line.HasPriceDiscount = HasTextAt(discount, {"Amount"});
    line.PriceDiscount = NumberAt(discount, {"Amount"});
    line.HasGross = HasTextAt(discount, {"BaseAmount"});
    line.GrossPrice = NumberAt(discount, {"BaseAmount"});
}

// Sub-lines nest three levels deep in the extension; the limit only keeps a hostile document from
// exhausting the stack.
constexpr int kMaxSubLineDepth = 16;

// depth counts nesting, with 0 for a line directly under the root. Sub-lines are read while depth
// is below kMaxSubLineDepth, so the children of a line at depth 16 are silently left out.
TXLine ReadLine(pugi::xml_node node, bool creditNote, int depth = 0)
{
    TXLine line;
    line.Id = PathText(node, {"ID"});
    line.Note = PathText(node, {"Note"});

    // The quantity element depends on the document kind, and the unit code is read from that same
    // element.
    pugi::xml_node quantity = FindChild(node, creditNote ? "CreditedQuantity" : "InvoicedQuantity");
    line.Quantity = ParseNumber(NodeText(quantity));
    line.UnitCode = AttrValue(quantity, "unitCode");

    line.LineTotal = NumberAt(node, {"LineExtensionAmount"});
    line.AccountingRef = PathText(node, {"AccountingCost"});
    line.PeriodStart = DateAt(node, {"InvoicePeriod", "StartDate"});
    line.PeriodEnd = DateAt(node, {"InvoicePeriod", "EndDate"});
    line.OrderLineRef = PathText(node, {"OrderLineReference", "LineID"});
    line.ObjectId = PathText(node, {"DocumentReference", "ID"});
    line.ObjectScheme = AttrValue(FindPath(node, {"DocumentReference", "ID"}), "schemeID");

    // Line allowances and charges keep their document order, each read like a document-level one.
    for (pugi::xml_node allowCharge : FindChildren(node, "AllowanceCharge"))
        line.AllowCharges.push_back(ReadUblAllowCharge(allowCharge));

    ReadItem(line, FindChild(node, "Item"));
    ReadPrice(line, FindChild(node, "Price"));

    if (depth < kMaxSubLineDepth)
        for (pugi::xml_node sub : FindChildren(node, creditNote ? "SubCreditNoteLine" : "SubInvoiceLine"))
            line.SubLines.push_back(ReadLine(sub, creditNote, depth + 1));
    return line;
}

}  // namespace

void ReadUblAddress(pugi::xml_node node, TXAddress& address)
{
    if (!node)
        return;
    address.Line1 = PathText(node, {"StreetName"});
    address.Line2 = PathText(node, {"AdditionalStreetName"});
    address.Line3 = PathText(node, {"AddressLine", "Line"});
    address.City = PathText(node, {"CityName"});
    address.Zip = PathText(node, {"PostalZone"});
    address.Subdivision = PathText(node, {"CountrySubentity"});
    address.Country = PathText(node, {"Country", "IdentificationCode"});
}

void ReadUblParty(pugi::xml_node node, TXParty& party, std::string& sepaId)
{
    if (!node)
        return;
    party.EndpointId = PathText(node, {"EndpointID"});
    party.EndpointScheme = AttrValue(FindChild(node, "EndpointID"), "schemeID");

    // The first identifier with a scheme is the global one (e.g. a GLN); later ones keep
    // only their value.
    for (pugi::xml_node identification : FindChildren(node, "PartyIdentification")) {
        pugi::xml_node id = FindChild(identification, "ID");
        std::string value = TrimText(NodeText(id));
        std::string scheme = AttrValue(id, "schemeID");
        // "SEPA" matches in any letter case, and a later SEPA identifier replaces an earlier one.
        // An identifier with a scheme but an empty value sets GlobalScheme while GlobalId stays
        // empty, so the next identifier with a scheme replaces both. An identifier with a scheme
        // that comes after GlobalId is set goes to Ids without its scheme.
        if (SameIgnoringAsciiCase(scheme, "SEPA")) {
            sepaId = std::move(value);
        } else if (!scheme.empty() && party.GlobalId.empty()) {
            party.GlobalId = std::move(value);
            party.GlobalScheme = std::move(scheme);
        } else if (!value.empty()) {
            party.Ids.push_back(std::move(value));
        }
    }

    party.TradingName = PathText(node, {"PartyName", "Name"});
    ReadUblAddress(FindChild(node, "PostalAddress"), party.Address);

    for (pugi::xml_node taxScheme : FindChildren(node, "PartyTaxScheme")) {
        std::string value = PathText(taxScheme, {"CompanyID"});
        // A scheme ID of "VAT" in any case fills VatId, and any other scheme fills TaxNo. With
        // several schemes of one kind, the last one wins.
        if (SameIgnoringAsciiCase(PathText(taxScheme, {"TaxScheme", "ID"}), "VAT"))
            party.VatId = std::move(value);
        else
            party.TaxNo = std::move(value);
    }

    if (pugi::xml_node legal = FindChild(node, "PartyLegalEntity")) {
        party.Name = PathText(legal, {"RegistrationName"});
        party.LegalId = PathText(legal, {"CompanyID"});
        party.LegalScheme = AttrValue(FindChild(legal, "CompanyID"), "schemeID");
        party.LegalInfo = PathText(legal, {"CompanyLegalForm"});
    }

    if (pugi::xml_node contact = FindChild(node, "Contact")) {
        party.ContactName = PathText(contact, {"Name"});
        party.ContactPhone = PathText(contact, {"Telephone"});
        party.ContactMail = PathText(contact, {"ElectronicMail"});
    }

    // Name holds the registration name where there is one; the party name survives as the
    // trading name only when it says something else.
    if (party.Name.empty())
        party.Name = party.TradingName;
    // For example, RegistrationName "Muster GmbH" with PartyName "muster gmbh" leaves Name "Muster
    // GmbH" and an empty TradingName. With no registration name, TradingName is always cleared.
    if (SameIgnoringAsciiCase(party.TradingName, party.Name))
        party.TradingName.clear();
}

TXAllowCharge ReadUblAllowCharge(pugi::xml_node node)
{
    TXAllowCharge entry;
    // Only "true", in any letter case, marks a charge. Any other text, or none, makes the entry an
    // allowance.
    entry.IsCharge = SameIgnoringAsciiCase(PathText(node, {"ChargeIndicator"}), "true");
    entry.Amount = NumberAt(node, {"Amount"});
    entry.HasBase = HasTextAt(node, {"BaseAmount"});
    entry.BaseAmount = NumberAt(node, {"BaseAmount"});
    entry.HasPercent = HasTextAt(node, {"MultiplierFactorNumeric"});
    // MultiplierFactorNumeric is stored in Percent as read, without any scaling.
    entry.Percent = NumberAt(node, {"MultiplierFactorNumeric"});
    entry.Reason = PathText(node, {"AllowanceChargeReason"});
    entry.ReasonCode = PathText(node, {"AllowanceChargeReasonCode"});
    entry.VatCategory = PathText(node, {"TaxCategory", "ID"});
    entry.HasVatRate = HasTextAt(node, {"TaxCategory", "Percent"});
    entry.VatRate = NumberAt(node, {"TaxCategory", "Percent"});
    return entry;
}

void ReadUblInvoice(TXInvoice& invoice, pugi::xml_node root)
{
    invoice.Syntax = TXSyntax::sxUBL;
    // The prefix is ignored. The loader has already checked that the root is in the CreditNote
    // namespace.
    bool creditNote = LocalNameOf(root) == "CreditNote";

    ReadHeader(invoice, root, creditNote);
    ReadReferences(invoice, root);
    ReadDocumentReferences(invoice, root);
    ReadParties(invoice, root);
    ReadDelivery(invoice, root);
    ReadPayment(invoice, root);
    for (pugi::xml_node allowCharge : FindChildren(root, "AllowanceCharge"))
        invoice.AllowCharges.push_back(ReadUblAllowCharge(allowCharge));
    ReadTaxTotals(invoice, root);
    ReadMonetaryTotal(invoice, root);

    const std::vector<pugi::xml_node> lines = FindChildren(root, creditNote ? "CreditNoteLine" : "InvoiceLine");
    // One entry per top-level line. Sub-lines are read into each line's SubLines and are not
    // counted here.
    invoice.Lines.reserve(lines.size());
    for (pugi::xml_node line : lines)
        invoice.Lines.push_back(ReadLine(line, creditNote));
}
