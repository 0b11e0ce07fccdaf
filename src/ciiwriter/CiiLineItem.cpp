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
    for (const TXAttribute& code : line.ClassCodes) {
        out.Open("ram:DesignatedProductClassification");
        out.Leaf("ram:ClassCode", code.Value, code.Name.empty() ? std::string() : XmlAttr("listID", code.Name));
        out.Close("ram:DesignatedProductClassification");
    }
    if (!line.OriginCountry.empty()) {
        out.Open("ram:OriginTradeCountry");
        out.Leaf("ram:ID", line.OriginCountry);
        out.Close("ram:OriginTradeCountry");
    }
    out.Close("ram:SpecifiedTradeProduct");
}

void WriteLineAgreement(TXmlOut& out, const TXLine& line)
{
    // The base quantity falls back to the line's unit when it names none of its own.
    const std::string baseUnitAttr =
        XmlAttr("unitCode", line.BaseQuantityUnit.empty() ? line.UnitCode : line.BaseQuantityUnit);
    const auto writeBaseQuantity = [&] {
        if (line.HasBaseQuantity)
            out.Leaf("ram:BasisQuantity", FmtQuantity(line.BaseQuantity), baseUnitAttr);
    };

    out.Open("ram:SpecifiedLineTradeAgreement");
    if (!line.OrderLineRef.empty()) {
        out.Open("ram:BuyerOrderReferencedDocument");
        out.Leaf("ram:LineID", line.OrderLineRef);
        out.Close("ram:BuyerOrderReferencedDocument");
    }
    // CII carries a price discount only beside a gross price.
    if (line.HasGross) {
        out.Open("ram:GrossPriceProductTradePrice");
        out.Leaf("ram:ChargeAmount", FmtPrice(line.GrossPrice));
        writeBaseQuantity();
        if (line.HasPriceDiscount) {
            out.Open("ram:AppliedTradeAllowanceCharge");
            out.Open("ram:ChargeIndicator");
            out.Leaf("udt:Indicator", "false");
            out.Close("ram:ChargeIndicator");
            out.Leaf("ram:ActualAmount", FmtPrice(line.PriceDiscount));
            out.Close("ram:AppliedTradeAllowanceCharge");
        }
        out.Close("ram:GrossPriceProductTradePrice");
    }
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
    WriteRate(out, line.HasVatRate, line.VatRate, line.VatCategory);
    out.Close("ram:ApplicableTradeTax");
    WritePeriod(out, line.PeriodStart, line.PeriodEnd);
    for (const TXAllowCharge& entry : line.AllowCharges)
        WriteAllowCharge(out, entry, false);
    out.Open("ram:SpecifiedTradeSettlementLineMonetarySummation");
    out.Leaf("ram:LineTotalAmount", FmtAmount(line.LineTotal));
    out.Close("ram:SpecifiedTradeSettlementLineMonetarySummation");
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
    if (!line.Note.empty()) {
        out.Open("ram:IncludedNote");
        out.Leaf("ram:Content", line.Note);
        out.Close("ram:IncludedNote");
    }
    out.Close("ram:AssociatedDocumentLineDocument");
    WriteProduct(out, line);
    WriteLineAgreement(out, line);
    out.Open("ram:SpecifiedLineTradeDelivery");
    out.Leaf("ram:BilledQuantity", FmtQuantity(line.Quantity), XmlAttr("unitCode", line.UnitCode));
    out.Close("ram:SpecifiedLineTradeDelivery");
    WriteLineSettlement(out, line);
    out.Close("ram:IncludedSupplyChainTradeLineItem");
}
