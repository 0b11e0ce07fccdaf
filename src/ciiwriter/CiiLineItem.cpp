/*
 * Writes one CII line item by passing the invoice line to one writer per group, in the sequence a
 * CII line item requires: line document with ID and note, product, agreement with prices, delivery
 * with the billed quantity, then settlement. The groups share nothing but the TXmlOut stream, and
 * each closes every element it opens. VAT rates, periods, allowances and references are written by
 * CiiSharedGroups.
 */
#include "ciiwriter/CiiLineItem.h"

#include <string>

#include "ciiwriter/CiiSharedGroups.h"
#include "ciiwriter/CiiValueFormats.h"

namespace {

void WriteProduct(TXmlOut& out, const TXLine& line)
{
    out.Open("ram:SpecifiedTradeProduct");
    if (!line.StdItemId.empty())
        out.Leaf("ram:GlobalID", line.StdItemId, SchemeAttr(line.StdItemScheme));
    out.Opt("ram:SellerAssignedID", line.SellerItemId);
    out.Opt("ram:BuyerAssignedID", line.BuyerItemId);
    out.Leaf("ram:Name", line.Name);
    out.Opt("ram:Description", line.Description);
    for (const TXAttribute& attribute : line.Attributes) {
        out.Open("ram:ApplicableProductCharacteristic");
        out.Leaf("ram:Description", attribute.Name);
        out.Leaf("ram:Value", attribute.Value);
        out.Close("ram:ApplicableProductCharacteristic");
    }
    // Each classification code gets its own classification group; the entry's Name becomes the
    // listID attribute and is left out when empty.
    for (const TXAttribute& code : line.ClassCodes)
        out.LeafIn("ram:DesignatedProductClassification", "ram:ClassCode", code.Value,
                   code.Name.empty() ? std::string() : XmlAttr("listID", code.Name));
    if (!line.OriginCountry.empty())
        out.LeafIn("ram:OriginTradeCountry", "ram:ID", line.OriginCountry);
    out.Close("ram:SpecifiedTradeProduct");
}

void WriteLineAgreement(TXmlOut& out, const TXLine& line)
{
    // The base quantity falls back to the line's unit when it names none of its own.
    const std::string baseUnitAttr =
        XmlAttr("unitCode", line.BaseQuantityUnit.empty() ? line.UnitCode : line.BaseQuantityUnit);
    // The gross and the net price both call this, so a base quantity appears in both with the same
    // value and unit.
    const auto writeBaseQuantity = [&] {
        if (line.HasBaseQuantity)
            out.Leaf("ram:BasisQuantity", FmtQuantity(line.BaseQuantity), baseUnitAttr);
    };

    out.Open("ram:SpecifiedLineTradeAgreement");
    if (!line.OrderLineRef.empty())
        out.LeafIn("ram:BuyerOrderReferencedDocument", "ram:LineID", line.OrderLineRef);
    // CII carries a price discount only beside a gross price.
    if (line.HasGross) {
        out.Open("ram:GrossPriceProductTradePrice");
        out.Leaf("ram:ChargeAmount", FmtPrice(line.GrossPrice));
        writeBaseQuantity();
        if (line.HasPriceDiscount) {
            out.Open("ram:AppliedTradeAllowanceCharge");
            // ChargeIndicator false marks the entry as an allowance, a reduction of the gross
            // price.
            out.LeafIn("ram:ChargeIndicator", "udt:Indicator", "false");
            out.Leaf("ram:ActualAmount", FmtPrice(line.PriceDiscount));
            out.Close("ram:AppliedTradeAllowanceCharge");
        }
        out.Close("ram:GrossPriceProductTradePrice");
    }
    // The net price is written for every line, whether or not a gross price is present.
    out.Open("ram:NetPriceProductTradePrice");
    out.Leaf("ram:ChargeAmount", FmtPrice(line.NetPrice));
    writeBaseQuantity();
    out.Close("ram:NetPriceProductTradePrice");
    out.Close("ram:SpecifiedLineTradeAgreement");
}

void WriteLineSettlement(TXmlOut& out, const TXLine& line)
{
    out.Open("ram:SpecifiedLineTradeSettlement");
    out.Open("ram:ApplicableTradeTax");
    out.Leaf("ram:TypeCode", "VAT");
    out.Leaf("ram:CategoryCode", line.VatCategory);
    // WriteRate leaves the rate out for category O and for a line without a rate.
    WriteRate(out, line.HasVatRate, line.VatRate, line.VatCategory);
    out.Close("ram:ApplicableTradeTax");
    WritePeriod(out, line.PeriodStart, line.PeriodEnd);
    // Line-level allowances and charges carry no VAT category of their own (withTax false).
    for (const TXAllowCharge& entry : line.AllowCharges)
        WriteAllowCharge(out, entry, false);
    // The line total is always written, formatted to exactly two decimals.
    out.LeafIn("ram:SpecifiedTradeSettlementLineMonetarySummation", "ram:LineTotalAmount", FmtAmount(line.LineTotal));
    if (!line.ObjectId.empty())
        WriteObjectReference(out, line.ObjectId, line.ObjectScheme);
    if (!line.AccountingRef.empty())
        WriteAccountingAccount(out, line.AccountingRef);
    out.Close("ram:SpecifiedLineTradeSettlement");
}

}  // namespace

void WriteLineItem(TXmlOut& out, const TXLine& line)
{
    out.Open("ram:IncludedSupplyChainTradeLineItem");
    out.Open("ram:AssociatedDocumentLineDocument");
    out.Leaf("ram:LineID", line.Id);
    if (!line.Note.empty())
        out.LeafIn("ram:IncludedNote", "ram:Content", line.Note);
    out.Close("ram:AssociatedDocumentLineDocument");
    WriteProduct(out, line);
    WriteLineAgreement(out, line);
    // The billed quantity and UnitCode go together; the base quantities above fall back to this
    // same unit.
    out.LeafIn("ram:SpecifiedLineTradeDelivery", "ram:BilledQuantity", FmtQuantity(line.Quantity),
               XmlAttr("unitCode", line.UnitCode));
    WriteLineSettlement(out, line);
    out.Close("ram:IncludedSupplyChainTradeLineItem");
}
