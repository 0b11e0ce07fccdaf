/*
 * Writers for the CII groups used at both document and line level. Each appends to the given
 * TXmlOut and closes every element it opens. Amounts go through FmtAmount and percentages through
 * FmtPercent, so a value reads the same at either level.
 */
#include "ciiwriter/CiiSharedGroups.h"

#include "ciiwriter/CiiValueFormats.h"

void WriteRate(TXmlOut& out, bool hasRate, double rate, const std::string& category)
{
    if (hasRate && category != "O")
        out.Leaf("ram:RateApplicablePercent", FmtPercent(rate));
}

void WriteAllowCharge(TXmlOut& out, const TXAllowCharge& entry, bool withTax)
{
    out.Open("ram:SpecifiedTradeAllowanceCharge");
    // true marks a charge and false an allowance; CalculationPercent and BasisAmount appear only
    // when the entry flags them.
    out.LeafIn("ram:ChargeIndicator", "udt:Indicator", entry.IsCharge ? "true" : "false");
    if (entry.HasPercent)
        out.Leaf("ram:CalculationPercent", FmtPercent(entry.Percent));
    if (entry.HasBase)
        out.Leaf("ram:BasisAmount", FmtAmount(entry.BaseAmount));
    out.Leaf("ram:ActualAmount", FmtAmount(entry.Amount));
    out.Opt("ram:ReasonCode", entry.ReasonCode);
    out.Opt("ram:Reason", entry.Reason);
    if (withTax) {
        out.Open("ram:CategoryTradeTax");
        out.Leaf("ram:TypeCode", "VAT");
        out.Leaf("ram:CategoryCode", entry.VatCategory);
        WriteRate(out, entry.HasVatRate, entry.VatRate, entry.VatCategory);
        out.Close("ram:CategoryTradeTax");
    }
    out.Close("ram:SpecifiedTradeAllowanceCharge");
}

void WritePeriod(TXmlOut& out, TDateTime start, TDateTime end)
{
    // A date of 0 means none; either end may be missing alone, and then only the other end is
    // written.
    if (start == 0 && end == 0)
        return;
    out.Open("ram:BillingSpecifiedPeriod");
    if (start != 0)
        WriteDateTime(out, "ram:StartDateTime", start);
    if (end != 0)
        WriteDateTime(out, "ram:EndDateTime", end);
    out.Close("ram:BillingSpecifiedPeriod");
}

void WriteReferencedDocument(TXmlOut& out, std::string_view tag, const std::string& id)
{
    if (id.empty())
        return;
    out.Open(tag);
    out.Leaf("ram:IssuerAssignedID", id);
    out.Close(tag);
}

void WriteObjectReference(TXmlOut& out, const std::string& id, const std::string& scheme)
{
    // Unlike WriteReferencedDocument, this writes even an empty identifier, so callers test for
    // emptiness first.
    out.Open("ram:AdditionalReferencedDocument");
    out.Leaf("ram:IssuerAssignedID", id);
    out.Leaf("ram:TypeCode", "130");
    out.Opt("ram:ReferenceTypeCode", scheme);
    out.Close("ram:AdditionalReferencedDocument");
}

void WriteAccountingAccount(TXmlOut& out, const std::string& id)
{
    out.LeafIn("ram:ReceivableSpecifiedTradeAccountingAccount", "ram:ID", id);
}
