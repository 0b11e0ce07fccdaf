/*
 * Turns a TXInvoice into "Field: value" lines by walking the model in a fixed order. DumpInvoice
 * owns the output string and one TDumpWriter that appends to it. The Dump helpers take a dotted,
 * indexed prefix such as "Lines[0].AllowCharges[1]" and hand each field to a writer method that
 * decides whether and how it is written. Nested records reuse the same helpers, and DumpLine calls
 * itself for sub-lines, so the prefix grows with each level.
 */
#include "ModelDump.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace {

// Holds a reference to the caller's string rather than a buffer of its own, so that string must
// outlive the writer and receives each line as soon as it is written.
class TDumpWriter {
public:
    explicit TDumpWriter(std::string& out) : FOut(out) {}

    void Text(const std::string& name, const std::string& value)
    {
        if (!value.empty())
            Line(name, Escaped(value));
    }

    // Written even when empty, for records whose mere presence matters.
    void Always(const std::string& name, const std::string& value) { Line(name, Escaped(value)); }

    // Example: 0 with given false writes nothing, 0 with given true writes "Rate: 0", and 19
    // writes "Rate: 19" whatever given says, because only a zero is ever held back. Negative zero
    // compares equal to 0 and is skipped as well.
    void Number(const std::string& name, double value, bool given = false)
    {
        if (value == 0 && !given)
            return;
        char buffer[64];
        // to_chars without a format gives the shortest text that reads back to the same double, so
        // 8477.81 stays "8477.81" and 19.0 becomes "19"; 64 chars leave ample room.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        Line(name, std::string(buffer, result.ptr));
    }

    void Flag(const std::string& name, bool value)
    {
        if (value)
            Line(name, "true");
    }

    // A TDateTime of 0 counts as no date. Any other value is split into year, month and day by
    // DecodeDate and printed zero-padded.
    void Date(const std::string& name, TDateTime value)
    {
        if (value == 0)
            return;
        TCivilDate day = DecodeDate(value);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", day.Year, day.Month, day.Day);
        Line(name, buffer);
    }

    void Bytes(const std::string& name, const TBytes& data)
    {
        if (data.empty())
            return;
        static const char digits[] = "0123456789abcdef";
        // A checksum covers the bytes beyond the leading ones shown.
        std::uint32_t hash = 2166136261u;
        for (std::uint8_t byte : data)
            hash = (hash ^ byte) * 16777619u;
        char checksum[16];
        std::snprintf(checksum, sizeof checksum, "%08x", static_cast<unsigned>(hash));
        // Example: 20 bytes give "20 bytes, fnv1a " and eight hex digits, then the first 16 bytes
        // as 32 lowercase hex digits, then "..." because more follow.
        std::string text = std::to_string(data.size()) + " bytes, fnv1a " + checksum + ", ";
        for (std::size_t i = 0; i < data.size() && i < 16; ++i) {
            // High nibble first, so each byte becomes two lowercase hex digits in reading order.
            text += digits[data[i] >> 4];
            text += digits[data[i] & 15];
        }
        if (data.size() > 16)
            text += "...";
        Line(name, text);
    }

private:
    // Line breaks inside a value would break the one-line-per-field form.
    static std::string Escaped(const std::string& value)
    {
        // Example: a value holding a, a newline and b becomes a\nb on one line. Backslashes are
        // doubled so that a literal backslash followed by n in the data cannot read the same as an
        // escaped line break.
        std::string result;
        for (char c : value) {
            if (c == '\n')
                result += "\\n";
            else if (c == '\r')
                result += "\\r";
            else if (c == '\\')
                result += "\\\\";
            else
                result += c;
        }
        return result;
    }

    // Every field becomes exactly one line ending in '\n', in the order the Dump functions call
    // the writer.
    void Line(const std::string& name, const std::string& value)
    {
        FOut += name;
        FOut += ": ";
        FOut += value;
        FOut += '\n';
    }

    std::string& FOut;
};

// Builds list element names; for example, ("Notes", 2) gives "Notes[2]".
std::string Indexed(const std::string& name, std::size_t index)
{
    return name + "[" + std::to_string(index) + "]";
}

// Writes the address fields under the prefix, such as "Seller.Address.City"; an address whose
// fields are all empty writes nothing.
void DumpAddress(TDumpWriter& w, const std::string& p, const TXAddress& a)
{
    w.Text(p + ".Line1", a.Line1);
    w.Text(p + ".Line2", a.Line2);
    w.Text(p + ".Line3", a.Line3);
    w.Text(p + ".Zip", a.Zip);
    w.Text(p + ".City", a.City);
    w.Text(p + ".Subdivision", a.Subdivision);
    w.Text(p + ".Country", a.Country);
}

// Each party identifier gets its own indexed line. DumpInvoice calls this for Seller, Buyer, Payee
// and TaxRep, and a party whose texts are all empty writes nothing.
void DumpParty(TDumpWriter& w, const std::string& p, const TXParty& party)
{
    for (std::size_t i = 0; i < party.Ids.size(); ++i)
        w.Text(Indexed(p + ".Ids", i), party.Ids[i]);
    w.Text(p + ".GlobalId", party.GlobalId);
    w.Text(p + ".GlobalScheme", party.GlobalScheme);
    w.Text(p + ".Name", party.Name);
    w.Text(p + ".TradingName", party.TradingName);
    w.Text(p + ".LegalId", party.LegalId);
    w.Text(p + ".LegalScheme", party.LegalScheme);
    w.Text(p + ".LegalInfo", party.LegalInfo);
    w.Text(p + ".VatId", party.VatId);
    w.Text(p + ".TaxNo", party.TaxNo);
    w.Text(p + ".EndpointId", party.EndpointId);
    w.Text(p + ".EndpointScheme", party.EndpointScheme);
    DumpAddress(w, p + ".Address", party.Address);
    w.Text(p + ".ContactName", party.ContactName);
    w.Text(p + ".ContactPhone", party.ContactPhone);
    w.Text(p + ".ContactMail", party.ContactMail);
}

// IsCharge is written even when false and Amount even when zero, so an allowance whose other
// fields are empty still appears and its kind stays visible.
void DumpAllowCharge(TDumpWriter& w, const std::string& p, const TXAllowCharge& ac)
{
    w.Always(p + ".IsCharge", ac.IsCharge ? "true" : "false");
    w.Number(p + ".Amount", ac.Amount, true);
    // Each value and its Has flag are written on separate lines, so a golden file can tell a
    // nonzero value with the flag cleared from one with the flag set.
    w.Number(p + ".BaseAmount", ac.BaseAmount, ac.HasBase);
    w.Number(p + ".Percent", ac.Percent, ac.HasPercent);
    w.Flag(p + ".HasBase", ac.HasBase);
    w.Flag(p + ".HasPercent", ac.HasPercent);
    w.Text(p + ".Reason", ac.Reason);
    w.Text(p + ".ReasonCode", ac.ReasonCode);
    w.Text(p + ".VatCategory", ac.VatCategory);
    w.Number(p + ".VatRate", ac.VatRate, ac.HasVatRate);
    w.Flag(p + ".HasVatRate", ac.HasVatRate);
}

// Quantity, NetPrice and LineTotal are always written, and attribute names and values are written
// even when empty, so every attribute in the list keeps its lines.
void DumpLine(TDumpWriter& w, const std::string& p, const TXLine& line)
{
    w.Text(p + ".Id", line.Id);
    w.Text(p + ".Note", line.Note);
    w.Text(p + ".Name", line.Name);
    w.Text(p + ".Description", line.Description);
    w.Text(p + ".SellerItemId", line.SellerItemId);
    w.Text(p + ".BuyerItemId", line.BuyerItemId);
    w.Text(p + ".StdItemId", line.StdItemId);
    w.Text(p + ".StdItemScheme", line.StdItemScheme);
    w.Text(p + ".OriginCountry", line.OriginCountry);
    w.Text(p + ".ObjectId", line.ObjectId);
    w.Text(p + ".ObjectScheme", line.ObjectScheme);
    w.Text(p + ".OrderLineRef", line.OrderLineRef);
    w.Text(p + ".AccountingRef", line.AccountingRef);
    for (std::size_t i = 0; i < line.ClassCodes.size(); ++i) {
        w.Text(Indexed(p + ".ClassCodes", i) + ".Name", line.ClassCodes[i].Name);
        w.Text(Indexed(p + ".ClassCodes", i) + ".Value", line.ClassCodes[i].Value);
    }
    w.Number(p + ".Quantity", line.Quantity, true);
    w.Text(p + ".UnitCode", line.UnitCode);
    w.Number(p + ".NetPrice", line.NetPrice, true);
    w.Number(p + ".GrossPrice", line.GrossPrice, line.HasGross);
    w.Number(p + ".PriceDiscount", line.PriceDiscount, line.HasPriceDiscount);
    w.Number(p + ".BaseQuantity", line.BaseQuantity, line.HasBaseQuantity);
    w.Flag(p + ".HasGross", line.HasGross);
    w.Flag(p + ".HasPriceDiscount", line.HasPriceDiscount);
    w.Flag(p + ".HasBaseQuantity", line.HasBaseQuantity);
    w.Text(p + ".BaseQuantityUnit", line.BaseQuantityUnit);
    w.Number(p + ".LineTotal", line.LineTotal, true);
    w.Text(p + ".VatCategory", line.VatCategory);
    w.Number(p + ".VatRate", line.VatRate, line.HasVatRate);
    w.Flag(p + ".HasVatRate", line.HasVatRate);
    w.Date(p + ".PeriodStart", line.PeriodStart);
    w.Date(p + ".PeriodEnd", line.PeriodEnd);
    for (std::size_t i = 0; i < line.AllowCharges.size(); ++i)
        DumpAllowCharge(w, Indexed(p + ".AllowCharges", i), line.AllowCharges[i]);
    for (std::size_t i = 0; i < line.Attributes.size(); ++i) {
        w.Always(Indexed(p + ".Attributes", i) + ".Name", line.Attributes[i].Name);
        w.Always(Indexed(p + ".Attributes", i) + ".Value", line.Attributes[i].Value);
    }
    w.Text(p + ".StatusCode", line.StatusCode);
    // Sub-lines recurse with a longer prefix, such as "Lines[0].SubLines[1].Name", to whatever
    // depth the model holds.
    for (std::size_t i = 0; i < line.SubLines.size(); ++i)
        DumpLine(w, Indexed(p + ".SubLines", i), line.SubLines[i]);
}

}  // namespace

// Fields appear in a fixed order, so two dumps of the same model are byte-identical and golden
// diffs stay readable.
std::string DumpInvoice(const TXInvoice& inv)
{
    std::string out;
    TDumpWriter w(out);
    // Any syntax other than sxUBL is written as "CII".
    w.Text("Syntax", inv.Syntax == TXSyntax::sxUBL ? "UBL" : "CII");
    w.Text("CustomizationId", inv.CustomizationId);
    w.Text("ProcessId", inv.ProcessId);
    w.Text("Number", inv.Number);
    w.Text("TypeCode", inv.TypeCode);
    w.Date("IssueDate", inv.IssueDate);
    w.Date("DueDate", inv.DueDate);
    w.Date("TaxPointDate", inv.TaxPointDate);
    w.Text("Currency", inv.Currency);
    w.Text("TaxCurrency", inv.TaxCurrency);
    w.Text("BuyerReference", inv.BuyerReference);
    w.Text("OrderRef", inv.OrderRef);
    w.Text("SalesOrderRef", inv.SalesOrderRef);
    w.Text("ContractRef", inv.ContractRef);
    w.Text("ProjectRef", inv.ProjectRef);
    w.Text("ProjectName", inv.ProjectName);
    w.Text("ReceivingAdviceRef", inv.ReceivingAdviceRef);
    w.Text("DespatchAdviceRef", inv.DespatchAdviceRef);
    w.Text("TenderRef", inv.TenderRef);
    w.Text("ObjectRef", inv.ObjectRef);
    w.Text("ObjectScheme", inv.ObjectScheme);
    w.Text("AccountingRef", inv.AccountingRef);
    for (std::size_t i = 0; i < inv.Notes.size(); ++i)
        w.Text(Indexed("Notes", i), inv.Notes[i]);
    for (std::size_t i = 0; i < inv.Preceding.size(); ++i) {
        w.Text(Indexed("Preceding", i) + ".Number", inv.Preceding[i].Number);
        w.Date(Indexed("Preceding", i) + ".Date", inv.Preceding[i].Date);
    }
    DumpParty(w, "Seller", inv.Seller);
    DumpParty(w, "Buyer", inv.Buyer);
    DumpParty(w, "Payee", inv.Payee);
    DumpParty(w, "TaxRep", inv.TaxRep);
    w.Text("DeliveryName", inv.DeliveryName);
    w.Text("DeliveryLocationId", inv.DeliveryLocationId);
    w.Text("DeliveryLocationScheme", inv.DeliveryLocationScheme);
    DumpAddress(w, "DeliveryAddress", inv.DeliveryAddress);
    w.Date("DeliveryDate", inv.DeliveryDate);
    w.Date("PeriodStart", inv.PeriodStart);
    w.Date("PeriodEnd", inv.PeriodEnd);
    w.Text("PaymentMeansCode", inv.PaymentMeansCode);
    w.Text("PaymentMeansText", inv.PaymentMeansText);
    w.Text("RemittanceInfo", inv.RemittanceInfo);
    for (std::size_t i = 0; i < inv.Accounts.size(); ++i) {
        // An account is kept even when all its fields are empty, so its presence is written.
        w.Always(Indexed("Accounts", i) + ".Iban", inv.Accounts[i].Iban);
        w.Text(Indexed("Accounts", i) + ".Name", inv.Accounts[i].Name);
        w.Text(Indexed("Accounts", i) + ".Bic", inv.Accounts[i].Bic);
    }
    w.Text("CardPan", inv.CardPan);
    w.Text("CardHolder", inv.CardHolder);
    w.Text("CardNetwork", inv.CardNetwork);
    w.Text("MandateRef", inv.MandateRef);
    w.Text("CreditorId", inv.CreditorId);
    w.Text("DebitedAccount", inv.DebitedAccount);
    w.Text("PaymentTerms", inv.PaymentTerms);
    for (std::size_t i = 0; i < inv.AllowCharges.size(); ++i)
        DumpAllowCharge(w, Indexed("AllowCharges", i), inv.AllowCharges[i]);
    for (std::size_t i = 0; i < inv.Vats.size(); ++i) {
        const TXVat& vat = inv.Vats[i];
        std::string p = Indexed("Vats", i);
        // Category is always written, so a VAT entry with an empty category still appears; Basis
        // and Amount are written even at zero.
        w.Always(p + ".Category", vat.Category);
        w.Number(p + ".Rate", vat.Rate, vat.HasRate);
        w.Flag(p + ".HasRate", vat.HasRate);
        w.Number(p + ".Basis", vat.Basis, true);
        w.Number(p + ".Amount", vat.Amount, true);
        w.Text(p + ".ExemptReason", vat.ExemptReason);
        w.Text(p + ".ExemptCode", vat.ExemptCode);
    }
    for (std::size_t i = 0; i < inv.Lines.size(); ++i)
        DumpLine(w, Indexed("Lines", i), inv.Lines[i]);
    // AllowanceTotal, ChargeTotal, Prepaid and Rounding are left out when zero, while the other
    // totals here always appear, even as 0.
    w.Number("LineTotal", inv.LineTotal, true);
    w.Number("AllowanceTotal", inv.AllowanceTotal);
    w.Number("ChargeTotal", inv.ChargeTotal);
    w.Number("TaxBasisTotal", inv.TaxBasisTotal, true);
    w.Number("TaxTotal", inv.TaxTotal, true);
    w.Number("GrandTotal", inv.GrandTotal, true);
    w.Number("Prepaid", inv.Prepaid);
    w.Number("Rounding", inv.Rounding);
    w.Number("DuePayable", inv.DuePayable, true);
    w.Number("TaxTotalTaxCurrency", inv.TaxTotalTaxCurrency, inv.HasTaxTotalTaxCurrency);
    w.Flag("HasTaxTotalTaxCurrency", inv.HasTaxTotalTaxCurrency);
    for (std::size_t i = 0; i < inv.Attachments.size(); ++i) {
        const TXAttachment& a = inv.Attachments[i];
        std::string p = Indexed("Attachments", i);
        // Id is always written, so each attachment keeps a line even when every other field is
        // empty.
        w.Always(p + ".Id", a.Id);
        w.Text(p + ".Description", a.Description);
        w.Text(p + ".FileName", a.FileName);
        w.Text(p + ".MimeType", a.MimeType);
        w.Text(p + ".Uri", a.Uri);
        w.Text(p + ".TypeCode", a.TypeCode);
        w.Bytes(p + ".Data", a.Data);
    }
    // Written only when true, as the last line of the dump.
    w.Flag("PartialAsInvoice", inv.PartialAsInvoice);
    return out;
}
