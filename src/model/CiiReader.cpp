/*
 * Fills a TXInvoice from a CII document: ReadCiiInvoice finds the context, the document and the
 * three header blocks of the trade transaction and hands each to a helper that copies element text
 * into fields by fixed element paths. Parties, addresses, dates and allowances each have one
 * reader used wherever that structure occurs. The currencies are read before the totals because
 * the tax total split depends on them, and the flat line items are read last and nested into a
 * tree by their parent line IDs.
 */
#include <cstddef>
#include <map>

#include "base/AsciiText.h"
#include "model/AttachmentBinary.h"
#include "model/Readers.h"
#include "model/XmlNodes.h"
#include "model/XmlValues.h"

namespace {

using pugi::xml_node;

// Text at the nested path, parsed by ParseNumber; the HasText checks beside its calls record
// separately whether the element carried text at all.
double PathNumber(xml_node node, std::initializer_list<std::string_view> names)
{
    return ParseNumber(PathText(node, names));
}

// Example: appending A, an empty line and B to empty text gives A, a newline, B; empty lines are
// dropped and no separator leads.
void AppendLine(std::string& text, const std::string& line)
{
    if (line.empty())
        return;
    if (!text.empty())
        text += '\n';
    text += line;
}

// CII wraps a date in DateTimeString (udt) or DateString (qdt); some writers put the digits directly.
TDateTime ReadCiiDate(xml_node node)
{
    // A missing element reads as date 0, the value the callers test for an unset date.
    if (!node)
        return 0;
    // DateTimeString is preferred over DateString when both are present.
    xml_node source = FindChild(node, "DateTimeString");
    if (!source)
        source = FindChild(node, "DateString");
    if (!source)
        source = node;
    return ParseXmlDate(NodeText(source));
}

void ReadCiiAddress(xml_node node, TXAddress& address)
{
    // A missing address element leaves the target address untouched.
    if (!node)
        return;
    address.Zip = PathText(node, {"PostcodeCode"});
    address.Line1 = PathText(node, {"LineOne"});
    address.Line2 = PathText(node, {"LineTwo"});
    address.Line3 = PathText(node, {"LineThree"});
    address.City = PathText(node, {"CityName"});
    address.Country = PathText(node, {"CountryID"});
    address.Subdivision = PathText(node, {"CountrySubDivisionName"});
}

void ReadCiiParty(xml_node node, TXParty& party)
{
    if (!node)
        return;
    // Every ID child is kept in order, trimmed, skipping empty ones; GlobalID gives one further
    // identifier with its scheme.
    for (xml_node id : FindChildren(node, "ID")) {
        std::string value = TrimText(NodeText(id));
        if (!value.empty())
            party.Ids.push_back(std::move(value));
    }
    if (const xml_node globalId = FindChild(node, "GlobalID")) {
        party.GlobalId = TrimText(NodeText(globalId));
        party.GlobalScheme = AttrValue(globalId, "schemeID");
    }
    party.Name = PathText(node, {"Name"});
    party.LegalInfo = PathText(node, {"Description"});

    if (const xml_node organization = FindChild(node, "SpecifiedLegalOrganization")) {
        party.LegalId = PathText(organization, {"ID"});
        party.LegalScheme = AttrValue(FindChild(organization, "ID"), "schemeID");
        party.TradingName = PathText(organization, {"TradingBusinessName"});
    }
    if (const xml_node contact = FindChild(node, "DefinedTradeContact")) {
        party.ContactName = PathText(contact, {"PersonName"});
        const std::string department = PathText(contact, {"DepartmentName"});
        // Example: person A with department B gives A (B); a department without a person becomes
        // the whole contact name.
        if (!department.empty())
            party.ContactName = party.ContactName.empty() ? department : party.ContactName + " (" + department + ")";
        party.ContactPhone = PathText(contact, {"TelephoneUniversalCommunication", "CompleteNumber"});
        party.ContactMail = PathText(contact, {"EmailURIUniversalCommunication", "URIID"});
    }
    ReadCiiAddress(FindChild(node, "PostalTradeAddress"), party.Address);

    // The electronic address and its scheme come from the same URIID element.
    const xml_node endpoint = FindPath(node, {"URIUniversalCommunication", "URIID"});
    party.EndpointId = TrimText(NodeText(endpoint));
    party.EndpointScheme = AttrValue(endpoint, "schemeID");

    // A registration whose schemeID is VA in any ASCII case gives the VAT ID, any other gives the
    // tax number; with several of one kind the last wins.
    for (xml_node registration : FindChildren(node, "SpecifiedTaxRegistration")) {
        const xml_node id = FindChild(registration, "ID");
        if (SameIgnoringAsciiCase(AttrValue(id, "schemeID"), "VA"))
            party.VatId = TrimText(NodeText(id));
        else
            party.TaxNo = TrimText(NodeText(id));
    }
}

TXAllowCharge ReadCiiAllowCharge(xml_node node)
{
    TXAllowCharge item;
    // The indicator may be wrapped in an Indicator child or written directly; only the text true,
    // ignoring ASCII case, marks a charge, and anything else, empty included, an allowance.
    std::string indicator = PathText(node, {"ChargeIndicator", "Indicator"});
    if (indicator.empty())
        indicator = PathText(node, {"ChargeIndicator"});
    item.IsCharge = SameIgnoringAsciiCase(indicator, "true");
    item.Amount = PathNumber(node, {"ActualAmount"});
    // The Has flags tell whether the optional basis, percent and rate elements carried text, apart
    // from the parsed numbers.
    item.HasBase = HasText(FindChild(node, "BasisAmount"));
    item.BaseAmount = PathNumber(node, {"BasisAmount"});
    item.HasPercent = HasText(FindChild(node, "CalculationPercent"));
    item.Percent = PathNumber(node, {"CalculationPercent"});
    item.Reason = PathText(node, {"Reason"});
    item.ReasonCode = PathText(node, {"ReasonCode"});
    item.VatCategory = PathText(node, {"CategoryTradeTax", "CategoryCode"});
    item.HasVatRate = HasText(FindPath(node, {"CategoryTradeTax", "RateApplicablePercent"}));
    item.VatRate = PathNumber(node, {"CategoryTradeTax", "RateApplicablePercent"});
    return item;
}

void ReadCiiReferencedDocuments(TXInvoice& invoice, xml_node agreement)
{
    for (xml_node document : FindChildren(agreement, "AdditionalReferencedDocument")) {
        const std::string typeCode = PathText(document, {"TypeCode"});
        // Type 130 is read as the invoiced object and type 50 as the tender reference, a later one
        // overwriting an earlier one; every other type becomes an attachment, with embedded data
        // only when a binary object is present.
        if (typeCode == "130") {
            invoice.ObjectRef = PathText(document, {"IssuerAssignedID"});
            invoice.ObjectScheme = PathText(document, {"ReferenceTypeCode"});
        } else if (typeCode == "50") {
            invoice.TenderRef = PathText(document, {"IssuerAssignedID"});
        } else {
            TXAttachment attachment;
            attachment.Id = PathText(document, {"IssuerAssignedID"});
            attachment.TypeCode = typeCode;
            attachment.Description = PathText(document, {"Name"});
            attachment.Uri = PathText(document, {"URIID"});
            if (const xml_node binary = FindChild(document, "AttachmentBinaryObject"))
                ReadAttachmentBinary(attachment, binary);
            invoice.Attachments.push_back(std::move(attachment));
        }
    }
}

void ReadCiiDelivery(TXInvoice& invoice, xml_node delivery)
{
    if (const xml_node shipTo = FindChild(delivery, "ShipToTradeParty")) {
        invoice.DeliveryName = PathText(shipTo, {"Name"});
        // The location ID falls back to the plain ID when GlobalID is empty, while the scheme is
        // read from GlobalID only.
        invoice.DeliveryLocationId = PathText(shipTo, {"GlobalID"});
        invoice.DeliveryLocationScheme = AttrValue(FindChild(shipTo, "GlobalID"), "schemeID");
        if (invoice.DeliveryLocationId.empty())
            invoice.DeliveryLocationId = PathText(shipTo, {"ID"});
        ReadCiiAddress(FindChild(shipTo, "PostalTradeAddress"), invoice.DeliveryAddress);
    }
    invoice.DeliveryDate = ReadCiiDate(FindPath(delivery, {"ActualDeliverySupplyChainEvent", "OccurrenceDateTime"}));
    invoice.DespatchAdviceRef = PathText(delivery, {"DespatchAdviceReferencedDocument", "IssuerAssignedID"});
    invoice.ReceivingAdviceRef = PathText(delivery, {"ReceivingAdviceReferencedDocument", "IssuerAssignedID"});
}

void ReadCiiPaymentMeans(TXInvoice& invoice, xml_node settlement)
{
    for (xml_node means : FindChildren(settlement, "SpecifiedTradeSettlementPaymentMeans")) {
        // Code and text come from the first means with a non-empty TypeCode; until one appears,
        // each means overwrites both.
        if (invoice.PaymentMeansCode.empty()) {
            invoice.PaymentMeansCode = PathText(means, {"TypeCode"});
            invoice.PaymentMeansText = PathText(means, {"Information"});
        }
        if (const xml_node card = FindChild(means, "ApplicableTradeSettlementFinancialCard")) {
            invoice.CardPan = PathText(card, {"ID"});
            invoice.CardHolder = PathText(card, {"CardholderName"});
        }
        // Card details come from the last means with a card element, the debited IBAN from the
        // last non-empty one.
        const std::string debited = PathText(means, {"PayerPartyDebtorFinancialAccount", "IBANID"});
        if (!debited.empty())
            invoice.DebitedAccount = debited;
        // Each creditor account adds one entry, using ProprietaryID when there is no IBAN; its BIC
        // is looked up on the payment means, not inside the account.
        if (const xml_node creditor = FindChild(means, "PayeePartyCreditorFinancialAccount")) {
            TXAccount account;
            account.Iban = PathText(creditor, {"IBANID"});
            if (account.Iban.empty())
                account.Iban = PathText(creditor, {"ProprietaryID"});
            account.Name = PathText(creditor, {"AccountName"});
            account.Bic = PathText(means, {"PayeeSpecifiedCreditorFinancialInstitution", "BICID"});
            invoice.Accounts.push_back(std::move(account));
        }
    }
}

void ReadCiiTaxes(TXInvoice& invoice, xml_node settlement)
{
    for (xml_node tax : FindChildren(settlement, "ApplicableTradeTax")) {
        // Each tax element adds one breakdown entry, in document order.
        TXVat vat;
        vat.Amount = PathNumber(tax, {"CalculatedAmount"});
        vat.Basis = PathNumber(tax, {"BasisAmount"});
        vat.Category = PathText(tax, {"CategoryCode"});
        vat.HasRate = HasText(FindChild(tax, "RateApplicablePercent"));
        vat.Rate = PathNumber(tax, {"RateApplicablePercent"});
        vat.ExemptReason = PathText(tax, {"ExemptionReason"});
        vat.ExemptCode = PathText(tax, {"ExemptionReasonCode"});
        invoice.Vats.push_back(std::move(vat));
        const xml_node taxPoint = FindChild(tax, "TaxPointDate");
        // Keeps the first tax point date that decodes to a nonzero date; later ones are ignored.
        if (invoice.TaxPointDate == 0 && taxPoint)
            invoice.TaxPointDate = ReadCiiDate(taxPoint);
    }
}

void ReadCiiPaymentTerms(TXInvoice& invoice, xml_node settlement)
{
    for (xml_node terms : FindChildren(settlement, "SpecifiedTradePaymentTerms")) {
        // Every description is appended as its own line, the due date is the first nonzero one
        // across all terms, and the mandate the last non-empty one.
        AppendLine(invoice.PaymentTerms, PathText(terms, {"Description"}));
        const xml_node dueDate = FindChild(terms, "DueDateDateTime");
        if (invoice.DueDate == 0 && dueDate)
            invoice.DueDate = ReadCiiDate(dueDate);
        const std::string mandate = PathText(terms, {"DirectDebitMandateID"});
        if (!mandate.empty())
            invoice.MandateRef = mandate;
    }
}

void ReadCiiTotals(TXInvoice& invoice, xml_node totals)
{
    invoice.LineTotal = PathNumber(totals, {"LineTotalAmount"});
    invoice.ChargeTotal = PathNumber(totals, {"ChargeTotalAmount"});
    invoice.AllowanceTotal = PathNumber(totals, {"AllowanceTotalAmount"});
    invoice.TaxBasisTotal = PathNumber(totals, {"TaxBasisTotalAmount"});
    // A second tax total in the VAT accounting currency (BT-111) is told apart by its currencyID.
    const bool separateTaxCurrency =
        !invoice.TaxCurrency.empty() && !SameIgnoringAsciiCase(invoice.TaxCurrency, invoice.Currency);
    // Example: invoice currency EUR and tax currency SEK send a total with currencyID SEK to the
    // tax-currency field and any other to TaxTotal; with no tax currency or the same one, every
    // total goes to TaxTotal and the last wins.
    for (xml_node taxTotal : FindChildren(totals, "TaxTotalAmount")) {
        const double amount = ParseNumber(NodeText(taxTotal));
        if (separateTaxCurrency && SameIgnoringAsciiCase(AttrValue(taxTotal, "currencyID"), invoice.TaxCurrency)) {
            invoice.TaxTotalTaxCurrency = amount;
            invoice.HasTaxTotalTaxCurrency = true;
        } else {
            invoice.TaxTotal = amount;
        }
    }
    invoice.Rounding = PathNumber(totals, {"RoundingAmount"});
    invoice.GrandTotal = PathNumber(totals, {"GrandTotalAmount"});
    invoice.Prepaid = PathNumber(totals, {"TotalPrepaidAmount"});
    invoice.DuePayable = PathNumber(totals, {"DuePayableAmount"});
}

void ReadCiiProduct(TXLine& line, xml_node product)
{
    const xml_node globalId = FindChild(product, "GlobalID");
    line.StdItemId = TrimText(NodeText(globalId));
    line.StdItemScheme = AttrValue(globalId, "schemeID");
    line.SellerItemId = PathText(product, {"SellerAssignedID"});
    line.BuyerItemId = PathText(product, {"BuyerAssignedID"});
    line.Name = PathText(product, {"Name"});
    line.Description = PathText(product, {"Description"});
    // Characteristics are kept even when empty, while class codes need a value; the listID goes
    // into the first member of the attribute.
    for (xml_node characteristic : FindChildren(product, "ApplicableProductCharacteristic"))
        line.Attributes.push_back({PathText(characteristic, {"Description"}), PathText(characteristic, {"Value"})});
    for (xml_node classification : FindChildren(product, "DesignatedProductClassification")) {
        const xml_node code = FindChild(classification, "ClassCode");
        TXAttribute classCode{AttrValue(code, "listID"), TrimText(NodeText(code))};
        if (!classCode.Value.empty())
            line.ClassCodes.push_back(std::move(classCode));
    }
    line.OriginCountry = PathText(product, {"OriginTradeCountry", "ID"});
}

void ReadCiiLinePrices(TXLine& line, xml_node agreement)
{
    line.OrderLineRef = PathText(agreement, {"BuyerOrderReferencedDocument", "LineID"});
    const xml_node gross = FindChild(agreement, "GrossPriceProductTradePrice");
    if (gross) {
        line.HasGross = HasText(FindChild(gross, "ChargeAmount"));
        line.GrossPrice = PathNumber(gross, {"ChargeAmount"});
        // Whatever the price allowance holds, its presence marks a discount; its indicator is not read.
        if (const xml_node discount = FindChild(gross, "AppliedTradeAllowanceCharge")) {
            line.HasPriceDiscount = true;
            line.PriceDiscount = PathNumber(discount, {"ActualAmount"});
        }
    }
    const xml_node net = FindChild(agreement, "NetPriceProductTradePrice");
    line.NetPrice = PathNumber(net, {"ChargeAmount"});
    // The base quantity and its unit come from the net price, else from the gross price.
    xml_node baseQuantity = FindChild(net, "BasisQuantity");
    if (!baseQuantity)
        baseQuantity = FindChild(gross, "BasisQuantity");
    line.HasBaseQuantity = HasText(baseQuantity);
    line.BaseQuantity = ParseNumber(NodeText(baseQuantity));
    line.BaseQuantityUnit = AttrValue(baseQuantity, "unitCode");
}

void ReadCiiLineSettlement(TXLine& line, xml_node settlement)
{
    line.VatCategory = PathText(settlement, {"ApplicableTradeTax", "CategoryCode"});
    line.HasVatRate = HasText(FindPath(settlement, {"ApplicableTradeTax", "RateApplicablePercent"}));
    line.VatRate = PathNumber(settlement, {"ApplicableTradeTax", "RateApplicablePercent"});
    line.PeriodStart = ReadCiiDate(FindPath(settlement, {"BillingSpecifiedPeriod", "StartDateTime"}));
    line.PeriodEnd = ReadCiiDate(FindPath(settlement, {"BillingSpecifiedPeriod", "EndDateTime"}));
    // Line allowances and charges use the same reader as the header-level ones.
    for (xml_node allowCharge : FindChildren(settlement, "SpecifiedTradeAllowanceCharge"))
        line.AllowCharges.push_back(ReadCiiAllowCharge(allowCharge));
    line.LineTotal = PathNumber(settlement, {"SpecifiedTradeSettlementLineMonetarySummation", "LineTotalAmount"});
    line.ObjectId = PathText(settlement, {"AdditionalReferencedDocument", "IssuerAssignedID"});
    line.ObjectScheme = PathText(settlement, {"AdditionalReferencedDocument", "ReferenceTypeCode"});
    line.AccountingRef = PathText(settlement, {"ReceivableSpecifiedTradeAccountingAccount", "ID"});
}

TXLine ReadCiiLine(xml_node item)
{
    TXLine line;
    line.Id = PathText(item, {"AssociatedDocumentLineDocument", "LineID"});
    line.Note = PathText(item, {"AssociatedDocumentLineDocument", "IncludedNote", "Content"});
    line.StatusCode = PathText(item, {"AssociatedDocumentLineDocument", "LineStatusReasonCode"});
    ReadCiiProduct(line, FindChild(item, "SpecifiedTradeProduct"));
    ReadCiiLinePrices(line, FindChild(item, "SpecifiedLineTradeAgreement"));
    // Quantity and unit share the BilledQuantity element.
    const xml_node quantity = FindPath(item, {"SpecifiedLineTradeDelivery", "BilledQuantity"});
    line.Quantity = ParseNumber(NodeText(quantity));
    line.UnitCode = AttrValue(quantity, "unitCode");
    ReadCiiLineSettlement(line, FindChild(item, "SpecifiedLineTradeSettlement"));
    return line;
}

// CII keeps sub-lines flat: a line whose ParentLineID names another line belongs under it. A parent
// that is missing, or a chain that runs in a circle, leaves the line at the top level, so nothing is lost.
std::vector<TXLine> NestCiiLines(xml_node transaction)
{
    const std::vector<xml_node> items = FindChildren(transaction, "IncludedSupplyChainTradeLineItem");
    std::vector<TXLine> flat;
    flat.reserve(items.size());
    std::map<std::string, std::size_t> indexOfId;
    for (xml_node item : items) {
        // Each line is read in full before nesting, so its index in flat equals the item's
        // position in items, which the parent lookup below relies on.
        flat.push_back(ReadCiiLine(item));
        // emplace keeps the first line for a duplicate ID, so every child naming that ID goes
        // under the first such line.
        indexOfId.emplace(flat.back().Id, flat.size() - 1);
    }

    constexpr std::size_t kRoot = static_cast<std::size_t>(-1);
    std::vector<std::size_t> parent(flat.size(), kRoot);
    for (std::size_t i = 0; i < flat.size(); ++i) {
        const std::string parentId = PathText(items[i], {"AssociatedDocumentLineDocument", "ParentLineID"});
        // An empty parent ID is never looked up, so lines with an empty ID are never chosen as
        // parents, and a line naming itself stays at the top.
        const auto found = parentId.empty() ? indexOfId.end() : indexOfId.find(parentId);
        if (found != indexOfId.end() && found->second != i)
            parent[i] = found->second;
    }
    for (std::size_t i = 0; i < flat.size(); ++i) {
        std::size_t step = parent[i];
        // Follows the chain at most as many hops as there are lines, which any chain without a
        // circle ends within; ending anywhere but the root means a circle. Parents cut here change
        // later walks: for A and B naming each other, A goes to the top and B stays under A.
        for (std::size_t hops = 0; step != kRoot && step != i && hops < flat.size(); ++hops)
            step = parent[step];
        if (step != kRoot)
            parent[i] = kRoot;
    }

    std::vector<std::vector<std::size_t>> children(flat.size());
    std::vector<std::size_t> roots;
    // Roots and each child list keep input order, so the tree keeps the document's line order.
    for (std::size_t i = 0; i < flat.size(); ++i)
        (parent[i] == kRoot ? roots : children[parent[i]]).push_back(i);

    // Recursive lambda that moves each line into its parent; each index is moved once because each
    // line has one parent and no circles remain, and recursion depth equals nesting depth.
    auto build = [&](auto&& self, std::size_t i) -> TXLine {
        TXLine line = std::move(flat[i]);
        for (std::size_t child : children[i])
            line.SubLines.push_back(self(self, child));
        return line;
    };
    std::vector<TXLine> lines;
    lines.reserve(roots.size());
    for (std::size_t root : roots)
        lines.push_back(build(build, root));
    return lines;
}

}  // namespace

void ReadCiiInvoice(TXInvoice& invoice, pugi::xml_node root)
{
    const xml_node context = FindChild(root, "ExchangedDocumentContext");
    const xml_node document = FindChild(root, "ExchangedDocument");
    const xml_node transaction = FindChild(root, "SupplyChainTradeTransaction");
    const xml_node agreement = FindChild(transaction, "ApplicableHeaderTradeAgreement");
    const xml_node delivery = FindChild(transaction, "ApplicableHeaderTradeDelivery");
    const xml_node settlement = FindChild(transaction, "ApplicableHeaderTradeSettlement");

    invoice.Syntax = TXSyntax::sxCII;
    invoice.ProcessId = PathText(context, {"BusinessProcessSpecifiedDocumentContextParameter", "ID"});
    invoice.CustomizationId = PathText(context, {"GuidelineSpecifiedDocumentContextParameter", "ID"});

    invoice.Number = PathText(document, {"ID"});
    invoice.TypeCode = PathText(document, {"TypeCode"});
    invoice.IssueDate = ReadCiiDate(FindChild(document, "IssueDateTime"));
    for (xml_node note : FindChildren(document, "IncludedNote")) {
        std::string content = PathText(note, {"Content"});
        if (!content.empty())
            invoice.Notes.push_back(std::move(content));
    }

    invoice.BuyerReference = PathText(agreement, {"BuyerReference"});
    ReadCiiParty(FindChild(agreement, "SellerTradeParty"), invoice.Seller);
    ReadCiiParty(FindChild(agreement, "BuyerTradeParty"), invoice.Buyer);
    // One party reader fills seller, buyer, tax representative and payee; a missing party element
    // leaves that party as it was.
    ReadCiiParty(FindChild(agreement, "SellerTaxRepresentativeTradeParty"), invoice.TaxRep);
    invoice.SalesOrderRef = PathText(agreement, {"SellerOrderReferencedDocument", "IssuerAssignedID"});
    invoice.OrderRef = PathText(agreement, {"BuyerOrderReferencedDocument", "IssuerAssignedID"});
    invoice.ContractRef = PathText(agreement, {"ContractReferencedDocument", "IssuerAssignedID"});
    invoice.ProjectRef = PathText(agreement, {"SpecifiedProcuringProject", "ID"});
    invoice.ProjectName = PathText(agreement, {"SpecifiedProcuringProject", "Name"});
    ReadCiiReferencedDocuments(invoice, agreement);

    ReadCiiDelivery(invoice, delivery);

    invoice.CreditorId = PathText(settlement, {"CreditorReferenceID"});
    invoice.RemittanceInfo = PathText(settlement, {"PaymentReference"});
    // Both currencies are read before ReadCiiTotals, which uses them to split the tax totals.
    invoice.TaxCurrency = PathText(settlement, {"TaxCurrencyCode"});
    invoice.Currency = PathText(settlement, {"InvoiceCurrencyCode"});
    ReadCiiParty(FindChild(settlement, "PayeeTradeParty"), invoice.Payee);
    ReadCiiPaymentMeans(invoice, settlement);
    ReadCiiTaxes(invoice, settlement);
    invoice.PeriodStart = ReadCiiDate(FindPath(settlement, {"BillingSpecifiedPeriod", "StartDateTime"}));
    invoice.PeriodEnd = ReadCiiDate(FindPath(settlement, {"BillingSpecifiedPeriod", "EndDateTime"}));
    for (xml_node allowCharge : FindChildren(settlement, "SpecifiedTradeAllowanceCharge"))
        invoice.AllowCharges.push_back(ReadCiiAllowCharge(allowCharge));
    ReadCiiPaymentTerms(invoice, settlement);
    ReadCiiTotals(invoice, FindChild(settlement, "SpecifiedTradeSettlementHeaderMonetarySummation"));
    for (xml_node reference : FindChildren(settlement, "InvoiceReferencedDocument")) {
        TXPrecedingInvoice preceding{PathText(reference, {"IssuerAssignedID"}),
                                     ReadCiiDate(FindChild(reference, "FormattedIssueDateTime"))};
        // Preceding invoices without a number are dropped, as are empty notes above.
        if (!preceding.Number.empty())
            invoice.Preceding.push_back(std::move(preceding));
    }
    invoice.AccountingRef = PathText(settlement, {"ReceivableSpecifiedTradeAccountingAccount", "ID"});

    // The line tree replaces any lines the invoice held before.
    invoice.Lines = NestCiiLines(transaction);
}
