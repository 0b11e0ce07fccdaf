/*
 * Builds the complete CII XML document from a TXInvoice and returns its UTF-8 bytes. BuildCiiXml
 * writes the declaration and root, then the document context, the exchanged document header and
 * every line item. It then writes the header agreement, delivery and settlement, in the order the
 * CII schema sequence demands. Each helper reads only the invoice, and opens and closes its own
 * groups on the shared TXmlOut.
 */
#include "ciiwriter/CiiWriter.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/AsciiText.h"
#include "ciiwriter/Base64Encode.h"
#include "ciiwriter/CiiLineItem.h"
#include "ciiwriter/CiiSharedGroups.h"
#include "ciiwriter/CiiTradeParty.h"
#include "ciiwriter/CiiValueFormats.h"
#include "ciiwriter/FacturXGuideline.h"
#include "ciiwriter/XmlOut.h"

namespace {

// The four namespace prefixes used below: rsm for the root and its main parts, ram for business
// entities, udt and qdt for date and indicator types.
const char* const kRootAttributes =
    "xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\" "
    "xmlns:qdt=\"urn:un:unece:uncefact:data:standard:QualifiedDataType:100\" "
    "xmlns:ram=\"urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100\" "
    "xmlns:udt=\"urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100\"";

// The guideline identifier written when the invoice names none.
const char* const kDefaultGuideline = "urn:cen.eu:en16931:2017";
// Attribute text for format-102 dates in elements written without WriteDateTime.
const char* const kFormat102 = "format=\"102\"";

// A note written as "#AAI#text" carries its subject code (UNTDID 4451) in front; CII has an
// element of its own for it.
void WriteNote(TXmlOut& out, const std::string& note)
{
    out.Open("ram:IncludedNote");
    const TXNoteParts parts = SplitNoteSubject(note);
    // Content comes before SubjectCode; a note without a subject prefix gets no SubjectCode.
    out.Leaf("ram:Content", parts.Text);
    if (!parts.SubjectCode.empty())
        out.Leaf("ram:SubjectCode", parts.SubjectCode);
    out.Close("ram:IncludedNote");
}

void WriteDocumentContext(TXmlOut& out, const TXInvoice& invoice)
{
    out.Open("rsm:ExchangedDocumentContext");
    // The process ID is optional, while the guideline ID below is written for every invoice.
    if (!invoice.ProcessId.empty())
        out.LeafIn("ram:BusinessProcessSpecifiedDocumentContextParameter", "ram:ID", invoice.ProcessId);
    // The source's specification identifier is kept, so an XRechnung stays an XRechnung; only a
    // ZUGFeRD 1 one that names no Factur-X level is declared as its successor.
    out.LeafIn("ram:GuidelineSpecifiedDocumentContextParameter", "ram:ID",
               invoice.CustomizationId.empty() ? kDefaultGuideline : FacturXGuideline(invoice.CustomizationId));
    out.Close("rsm:ExchangedDocumentContext");
}

void WriteExchangedDocument(TXmlOut& out, const TXInvoice& invoice)
{
    out.Open("rsm:ExchangedDocument");
    // Number, type code and issue date are written for every invoice, with no emptiness check.
    out.Leaf("ram:ID", invoice.Number);
    out.Leaf("ram:TypeCode", invoice.TypeCode);
    WriteDateTime(out, "ram:IssueDateTime", invoice.IssueDate);
    // Notes keep their order, each in its own IncludedNote.
    for (const std::string& note : invoice.Notes)
        WriteNote(out, note);
    out.Close("rsm:ExchangedDocument");
}

void WriteAttachment(TXmlOut& out, const TXAttachment& attachment)
{
    out.Open("ram:AdditionalReferencedDocument");
    out.Leaf("ram:IssuerAssignedID", attachment.Id);
    out.Opt("ram:URIID", attachment.Uri);
    // An attachment without a type code is written with 916.
    out.Leaf("ram:TypeCode", attachment.TypeCode.empty() ? "916" : attachment.TypeCode);
    out.Opt("ram:Name", attachment.Description);
    // The binary object appears only when there is data, always with a mimeCode attribute, plus a
    // space-separated filename when known. The whole payload is Base64-encoded into one element
    // text.
    if (!attachment.Data.empty()) {
        std::string attr = XmlAttr("mimeCode", attachment.MimeType);
        if (!attachment.FileName.empty())
            attr += ' ' + XmlAttr("filename", attachment.FileName);
        out.Leaf("ram:AttachmentBinaryObject", EncodeBase64(attachment.Data), attr);
    }
    out.Close("ram:AdditionalReferencedDocument");
}

void WriteAgreement(TXmlOut& out, const TXInvoice& invoice)
{
    out.Open("ram:ApplicableHeaderTradeAgreement");
    out.Opt("ram:BuyerReference", invoice.BuyerReference);
    WriteParty(out, "ram:SellerTradeParty", invoice.Seller, true);
    WriteParty(out, "ram:BuyerTradeParty", invoice.Buyer, true);
    // A tax representative is written only when present, and without the full-only groups.
    if (!PartyIsEmpty(invoice.TaxRep))
        WriteParty(out, "ram:SellerTaxRepresentativeTradeParty", invoice.TaxRep, false);
    WriteReferencedDocument(out, "ram:SellerOrderReferencedDocument", invoice.SalesOrderRef);
    WriteReferencedDocument(out, "ram:BuyerOrderReferencedDocument", invoice.OrderRef);
    WriteReferencedDocument(out, "ram:ContractReferencedDocument", invoice.ContractRef);
    // Attachments, the tender reference (type 50) and the invoiced object (type 130) all use
    // AdditionalReferencedDocument and follow in this order, after the order and contract
    // references.
    for (const TXAttachment& attachment : invoice.Attachments)
        WriteAttachment(out, attachment);
    if (!invoice.TenderRef.empty()) {
        out.Open("ram:AdditionalReferencedDocument");
        out.Leaf("ram:IssuerAssignedID", invoice.TenderRef);
        out.Leaf("ram:TypeCode", "50");
        out.Close("ram:AdditionalReferencedDocument");
    }
    if (!invoice.ObjectRef.empty())
        WriteObjectReference(out, invoice.ObjectRef, invoice.ObjectScheme);
    if (!invoice.ProjectRef.empty()) {
        // CII requires a project name, which UBL does not carry.
        out.Open("ram:SpecifiedProcuringProject");
        out.Leaf("ram:ID", invoice.ProjectRef);
        out.Leaf("ram:Name", invoice.ProjectName.empty() ? "Projekt" : invoice.ProjectName);
        out.Close("ram:SpecifiedProcuringProject");
    }
    out.Close("ram:ApplicableHeaderTradeAgreement");
}

void WriteDelivery(TXmlOut& out, const TXInvoice& invoice)
{
    out.Open("ram:ApplicableHeaderTradeDelivery");
    // The ship-to party opens only when a name, a location ID or a non-empty address will fill it.
    if (!invoice.DeliveryName.empty() || !invoice.DeliveryLocationId.empty() ||
        !AddressIsEmpty(invoice.DeliveryAddress)) {
        out.Open("ram:ShipToTradeParty");
        if (!invoice.DeliveryLocationId.empty()) {
            // With a scheme, the location ID is a GlobalID carrying schemeID; without one it is a
            // plain ID.
            if (!invoice.DeliveryLocationScheme.empty())
                out.Leaf("ram:GlobalID", invoice.DeliveryLocationId, SchemeAttr(invoice.DeliveryLocationScheme));
            else
                out.Leaf("ram:ID", invoice.DeliveryLocationId);
        }
        out.Opt("ram:Name", invoice.DeliveryName);
        WriteAddress(out, invoice.DeliveryAddress);
        out.Close("ram:ShipToTradeParty");
    }
    // A delivery date of 0 means none.
    if (invoice.DeliveryDate != 0) {
        out.Open("ram:ActualDeliverySupplyChainEvent");
        WriteDateTime(out, "ram:OccurrenceDateTime", invoice.DeliveryDate);
        out.Close("ram:ActualDeliverySupplyChainEvent");
    }
    WriteReferencedDocument(out, "ram:DespatchAdviceReferencedDocument", invoice.DespatchAdviceRef);
    WriteReferencedDocument(out, "ram:ReceivingAdviceReferencedDocument", invoice.ReceivingAdviceRef);
    out.Close("ram:ApplicableHeaderTradeDelivery");
}

// CII holds one account per payment means group, so every account gets a group of its
// own that repeats code and text; card and debtor account go into the first only.
void WritePaymentMeans(TXmlOut& out, const TXInvoice& invoice)
{
    // Without a payment means code nothing is written, even when accounts, a card or a debtor
    // account exist.
    if (invoice.PaymentMeansCode.empty())
        return;
    // There is always at least one group. With 2 accounts there are 2 groups, both repeating code
    // and text, and only the first holds card and debtor account. With 0 accounts there is one
    // group with code, text, card and debtor account but no creditor account.
    const std::size_t groups = std::max<std::size_t>(invoice.Accounts.size(), 1);
    for (std::size_t i = 0; i < groups; ++i) {
        out.Open("ram:SpecifiedTradeSettlementPaymentMeans");
        out.Leaf("ram:TypeCode", invoice.PaymentMeansCode);
        out.Opt("ram:Information", invoice.PaymentMeansText);
        if (i == 0 && !invoice.CardPan.empty()) {
            out.Open("ram:ApplicableTradeSettlementFinancialCard");
            out.Leaf("ram:ID", invoice.CardPan);
            out.Opt("ram:CardholderName", invoice.CardHolder);
            out.Close("ram:ApplicableTradeSettlementFinancialCard");
        }
        if (i == 0 && !invoice.DebitedAccount.empty())
            out.LeafIn("ram:PayerPartyDebtorFinancialAccount", "ram:IBANID", invoice.DebitedAccount);
        if (i < invoice.Accounts.size()) {
            const TXAccount& account = invoice.Accounts[i];
            out.Open("ram:PayeePartyCreditorFinancialAccount");
            out.Leaf("ram:IBANID", account.Iban);
            out.Opt("ram:AccountName", account.Name);
            out.Close("ram:PayeePartyCreditorFinancialAccount");
            // The BIC goes into its own institution group after the account, and only when given.
            if (!account.Bic.empty())
                out.LeafIn("ram:PayeeSpecifiedCreditorFinancialInstitution", "ram:BICID", account.Bic);
        }
        out.Close("ram:SpecifiedTradeSettlementPaymentMeans");
    }
}

// The tax point date belongs to the whole invoice, and CII allows it once: it goes into the
// first VAT breakdown only.
void WriteVatBreakdown(TXmlOut& out, const TXInvoice& invoice)
{
    // With no VAT breakdown at all, the tax point date is never written.
    bool taxPointDatePending = invoice.TaxPointDate != 0;
    for (const TXVat& vat : invoice.Vats) {
        out.Open("ram:ApplicableTradeTax");
        // Element order follows the CII tax group: calculated amount, type, exemption reason,
        // basis, category, exemption code, tax point date, rate.
        out.Leaf("ram:CalculatedAmount", FmtAmount(vat.Amount));
        out.Leaf("ram:TypeCode", "VAT");
        out.Opt("ram:ExemptionReason", vat.ExemptReason);
        out.Leaf("ram:BasisAmount", FmtAmount(vat.Basis));
        out.Leaf("ram:CategoryCode", vat.Category);
        out.Opt("ram:ExemptionReasonCode", vat.ExemptCode);
        if (taxPointDatePending) {
            out.LeafIn("ram:TaxPointDate", "udt:DateString", FmtDate102(invoice.TaxPointDate), kFormat102);
            taxPointDatePending = false;
        }
        // XRechnung wants a rate in every breakdown, and 0 % is the only one that fits an
        // amount not subject to VAT; lines, allowances and charges of category "O" stay without.
        if (vat.Category == "O")
            out.Leaf("ram:RateApplicablePercent", FmtPercent(0));
        else
            WriteRate(out, vat.HasRate, vat.Rate, vat.Category);
        out.Close("ram:ApplicableTradeTax");
    }
}

// Structured terms such as "#SKONTO#TAGE=14#PROZENT=2.00#" end every line with a line feed,
// the last one too; reading trims that last line feed away, so it is put back here.
std::string PaymentTermsText(const std::string& terms)
{
    // Example: "Zahlbar in 30 Tagen\n#SKONTO#TAGE=14#PROZENT=2.00#" ends in a line that starts
    // with # after optional spaces or tabs, so a line feed is appended. A last line of plain text,
    // or an empty text, gets none.
    std::string text = TrimText(terms);
    const std::size_t lastBreak = text.rfind('\n');
    const std::size_t lastLine = lastBreak == std::string::npos ? 0 : lastBreak + 1;
    const std::size_t lastLineText = text.find_first_not_of(" \t", lastLine);
    if (lastLineText != std::string::npos && text[lastLineText] == '#')
        text += '\n';
    return text;
}

void WritePaymentTerms(TXmlOut& out, const TXInvoice& invoice)
{
    // The terms group is skipped only when terms text, due date and mandate reference are all
    // absent.
    if (invoice.PaymentTerms.empty() && invoice.DueDate == 0 && invoice.MandateRef.empty())
        return;
    out.Open("ram:SpecifiedTradePaymentTerms");
    const std::string terms = PaymentTermsText(invoice.PaymentTerms);
    // Terms that trim to nothing produce no Description.
    if (!terms.empty())
        out.Leaf("ram:Description", terms);
    if (invoice.DueDate != 0)
        WriteDateTime(out, "ram:DueDateDateTime", invoice.DueDate);
    out.Opt("ram:DirectDebitMandateID", invoice.MandateRef);
    out.Close("ram:SpecifiedTradePaymentTerms");
}

void WriteMonetarySummation(TXmlOut& out, const TXInvoice& invoice)
{
    const auto anyEntry = [&](bool charge) {
        return std::any_of(invoice.AllowCharges.begin(), invoice.AllowCharges.end(),
                           [&](const TXAllowCharge& entry) { return entry.IsCharge == charge; });
    };
    out.Open("ram:SpecifiedTradeSettlementHeaderMonetarySummation");
    out.Leaf("ram:LineTotalAmount", FmtAmount(invoice.LineTotal));
    // The total is written when non-zero or when at least one document-level charge exists, so
    // entries adding up to zero still get a 0.00 total; allowances below follow the same rule.
    if (invoice.ChargeTotal != 0 || anyEntry(true))
        out.Leaf("ram:ChargeTotalAmount", FmtAmount(invoice.ChargeTotal));
    if (invoice.AllowanceTotal != 0 || anyEntry(false))
        out.Leaf("ram:AllowanceTotalAmount", FmtAmount(invoice.AllowanceTotal));
    out.Leaf("ram:TaxBasisTotalAmount", FmtAmount(invoice.TaxBasisTotal));
    // Only the tax totals carry currencyID; a second one, in the tax currency, appears when the
    // invoice has that amount.
    out.Leaf("ram:TaxTotalAmount", FmtAmount(invoice.TaxTotal), XmlAttr("currencyID", invoice.Currency));
    if (invoice.HasTaxTotalTaxCurrency)
        out.Leaf("ram:TaxTotalAmount", FmtAmount(invoice.TaxTotalTaxCurrency),
                 XmlAttr("currencyID", invoice.TaxCurrency));
    // Rounding and prepaid amounts are left out when 0; line, tax basis, grand and due totals are
    // always written.
    if (invoice.Rounding != 0)
        out.Leaf("ram:RoundingAmount", FmtAmount(invoice.Rounding));
    out.Leaf("ram:GrandTotalAmount", FmtAmount(invoice.GrandTotal));
    if (invoice.Prepaid != 0)
        out.Leaf("ram:TotalPrepaidAmount", FmtAmount(invoice.Prepaid));
    out.Leaf("ram:DuePayableAmount", FmtAmount(invoice.DuePayable));
    out.Close("ram:SpecifiedTradeSettlementHeaderMonetarySummation");
}

void WriteSettlement(TXmlOut& out, const TXInvoice& invoice)
{
    out.Open("ram:ApplicableHeaderTradeSettlement");
    out.Opt("ram:CreditorReferenceID", invoice.CreditorId);
    out.Opt("ram:PaymentReference", invoice.RemittanceInfo);
    // A tax currency equal to the invoice currency, compared ignoring ASCII case, gets no separate
    // code.
    if (!invoice.TaxCurrency.empty() && !SameIgnoringAsciiCase(invoice.TaxCurrency, invoice.Currency))
        out.Leaf("ram:TaxCurrencyCode", invoice.TaxCurrency);
    out.Leaf("ram:InvoiceCurrencyCode", invoice.Currency);
    // The payee comes after the currencies and before payment means, without the full-only groups.
    if (!PartyIsEmpty(invoice.Payee))
        WriteParty(out, "ram:PayeeTradeParty", invoice.Payee, false);
    WritePaymentMeans(out, invoice);
    // Breakdowns, period, document allowances and charges with their VAT category, terms and
    // totals follow in the order the settlement group requires.
    WriteVatBreakdown(out, invoice);
    WritePeriod(out, invoice.PeriodStart, invoice.PeriodEnd);
    for (const TXAllowCharge& entry : invoice.AllowCharges)
        WriteAllowCharge(out, entry, true);
    WritePaymentTerms(out, invoice);
    WriteMonetarySummation(out, invoice);
    // CII has room for one preceding invoice only.
    if (!invoice.Preceding.empty()) {
        // Any further preceding invoices are not written.
        const TXPrecedingInvoice& preceding = invoice.Preceding.front();
        out.Open("ram:InvoiceReferencedDocument");
        out.Leaf("ram:IssuerAssignedID", preceding.Number);
        if (preceding.Date != 0)
            out.LeafIn("ram:FormattedIssueDateTime", "qdt:DateTimeString", FmtDate102(preceding.Date), kFormat102);
        out.Close("ram:InvoiceReferencedDocument");
    }
    if (!invoice.AccountingRef.empty())
        WriteAccountingAccount(out, invoice.AccountingRef);
    out.Close("ram:ApplicableHeaderTradeSettlement");
}

}  // namespace

TBytes BuildCiiXml(const TXInvoice& invoice)
{
    TXmlOut out;
    // The declaration is written raw, before any element, and names UTF-8, the encoding of the
    // returned bytes.
    out.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    out.Open("rsm:CrossIndustryInvoice", kRootAttributes);
    WriteDocumentContext(out, invoice);
    WriteExchangedDocument(out, invoice);
    out.Open("rsm:SupplyChainTradeTransaction");
    // Line items come before the header agreement, delivery and settlement inside the transaction.
    for (const TXLine& line : invoice.Lines)
        WriteLineItem(out, line);
    WriteAgreement(out, invoice);
    WriteDelivery(out, invoice);
    WriteSettlement(out, invoice);
    out.Close("rsm:SupplyChainTradeTransaction");
    out.Close("rsm:CrossIndustryInvoice");
    const std::string& text = out.Text();
    // The bytes are copied from the text that out holds, since out ends with this function.
    return TBytes(text.begin(), text.end());
}
