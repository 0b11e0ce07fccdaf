/*
 * Compares two invoice models by dumping each to "name: value" lines, parsing those into maps and
 * walking the sorted union of field names. Each field whose values differ is looked up in the
 * kExceptions table; an entry explains it only when its field list names the field, its Twins
 * expression matches the twin's path and its predicate accepts the difference. The first such
 * entry is credited in TTwinStats, keyed by its address in the static table, and any unexplained
 * difference becomes a non-fatal test failure. PrintTwinStats then reports those counts in table
 * order.
 */
#include "TwinComparison.h"

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "ModelDump.h"
#include "base/AsciiText.h"

using TFields = std::map<std::string, std::string>;

// One field that differs between the twins, with both whole models for context.
struct TDifference {
    // Full dumped name with indices, such as "Lines[2].GrossPrice"; the references stay valid only
    // while CompareTwins' locals live, so a TDifference is built just for one FindException call.
    const std::string& Field;
    const std::string& Ubl;
    const std::string& Cii;
    const TFields& UblFields;
    const TFields& CiiFields;

    // Another field of the same record: Sibling(CiiFields, "NetPrice") for "Lines[2].GrossPrice".
    std::string Sibling(const TFields& fields, const std::string& name) const
    {
        // Keeps everything up to and including the last '.'; with no '.', rfind gives npos and
        // npos + 1 wraps to 0, so the name is looked up at top level. A missing sibling yields "",
        // the same as an empty one.
        auto found = fields.find(Field.substr(0, Field.rfind('.') + 1) + name);
        return found == fields.end() ? std::string() : found->second;
    }
};

namespace {

// "Lines[3].AllowCharges[0].Amount" becomes "Lines[].AllowCharges[].Amount".
std::string FieldPattern(const std::string& field)
{
    // Compiled once on first use; every run of digits in brackets collapses, so all records of a
    // list share one pattern.
    static const std::regex index("\\[[0-9]+\\]");
    return std::regex_replace(field, index, "[]");
}

// Splits each dumped line at its first ": ", so values may contain ": " themselves; lines without
// it are dropped, and a repeated name keeps its last value.
TFields DumpFields(const TXInvoice& invoice)
{
    TFields fields;
    std::istringstream lines(DumpInvoice(invoice));
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t colon = line.find(": ");
        if (colon != std::string::npos)
            fields[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return fields;
}

// Accepts every difference, so only the entry's twin expression and field list limit it.
bool AnyDifference(const TDifference&)
{
    return true;
}

// CompareTwins only asks about values that differ, so an empty UBL value here means the CII value
// is non-empty.
bool OnlyCii(const TDifference& d)
{
    return d.Ubl.empty();
}

bool OnlyUbl(const TDifference& d)
{
    return d.Cii.empty();
}

// XRechnung UBL writes a note's subject code into its text ("#ADU#..."); CII has a separate
// SubjectCode element, which the CII reader does not read.
bool SubjectCodeInText(const TDifference& d)
{
    // After the three-letter code and closing '#', it also strips any run of whitespace or literal
    // backslash-n pairs, so "#ADU#  Text" is accepted only if the CII value is exactly "Text".
    static const std::regex prefix("^#[A-Z]{3}#(\\\\n|\\s)*");
    return std::regex_search(d.Ubl, prefix) && std::regex_replace(d.Ubl, prefix, "") == d.Cii;
}

// The CII reader keeps the trading name even when it repeats the name; the UBL reader drops it then.
bool TradingNameRepeatsName(const TDifference& d)
{
    // Compares with the Name of the same record in the CII model, as in "Seller.TradingName"
    // against "Seller.Name".
    return d.Ubl.empty() && SameIgnoringAsciiCase(d.Cii, d.Sibling(d.CiiFields, "Name"));
}

// The CII reader appends the contact's department in parentheses; UBL has no department.
bool DepartmentAppended(const TDifference& d)
{
    // rfind(..., 0) == 0 is a prefix test: "A. Muster" matches "A. Muster (Einkauf)". back() is
    // safe because a match makes Cii at least two characters longer than a non-empty Ubl.
    return !d.Ubl.empty() && d.Cii.rfind(d.Ubl + " (", 0) == 0 && d.Cii.back() == ')';
}

// CII requires a type code on every referenced document; UBL makes it optional.
bool Cii916Only(const TDifference& d)
{
    return d.Ubl.empty() && d.Cii == "916";
}

// UBL cannot carry a sales order reference without an order ID, so UBL twins fill in a placeholder.
bool OrderIdPlaceholder(const TDifference& d)
{
    // Tests only that the UBL dump has a SalesOrderRef line at all, not its value.
    return d.Cii.empty() && d.UblFields.count("SalesOrderRef") > 0;
}

// The UBL twin states a zero price allowance that the CII twin leaves out.
bool ZeroDiscountInUbl(const TDifference& d)
{
    // For "Lines[1].HasPriceDiscount" the sibling is "Lines[1].PriceDiscount"; it must be exactly
    // the text "0".
    return d.Cii.empty() && d.Sibling(d.UblFields, "PriceDiscount") == "0";
}

// Order matters: FindException returns the first entry that explains a difference, so a difference
// counts toward one entry only. Twins is matched against the whole twin path, and Fields uses
// index-free patterns as FieldPattern builds them.
const TTwinException kExceptions[] = {
    // The readers map these fields differently by design.
    {".*", "Syntax", AnyDifference, "the source syntax is what tells the twins apart"},
    {".*", "ProjectName", OnlyCii, "only CII carries a project name; the UBL reader never fills it"},
    {".*", "CardNetwork", OnlyUbl, "only UBL carries a card network; CII has no element for it"},
    {".*", "*.TradingName", TradingNameRepeatsName, "UBL keeps a trading name only where it differs from the name"},
    {".*", "Notes[]", SubjectCodeInText, "UBL notes carry their subject code as #CODE# in the text"},
    {".*", "*.ContactName", DepartmentAppended, "the CII reader appends the contact department"},
    {".*", "Attachments[].TypeCode", Cii916Only, "CII requires type code 916 on supporting documents, UBL does not"},
    {".*", "OrderRef", OrderIdPlaceholder,
     "UBL needs an order ID beside a sales order reference; the twins fill in a placeholder"},
    // The corpus authors wrote these twins with different data.
    {"zfc/.*", "CustomizationId ProcessId", AnyDifference, "ZUGFeRD corpus: the UBL twins are written for Peppol BIS"},
    {"zfc/.*", "Seller.Ids[]", OnlyCii, "ZUGFeRD corpus: only the CII twins give the seller's own identifier"},
    {"zfc/.*", "Lines[].GrossPrice Lines[].HasGross", OnlyCii, "ZUGFeRD corpus: only the CII twins give gross prices"},
    {"zfc/.*", "Lines[].PriceDiscount Lines[].HasPriceDiscount", ZeroDiscountInUbl,
     "ZUGFeRD corpus: the UBL twins state a zero price allowance"},
    {"zfc/xml-rechnung/EN16931_Reisekostenabrechnung\\.ubl\\.xml", "Attachments[].Uri", OnlyCii,
     "ZUGFeRD corpus: the CII twin points to its embedded files with #ef= links"},
    {"cen/examples/.*", "Lines[].UnitCode Lines[].BaseQuantityUnit", AnyDifference,
     "CEN examples: the UBL twins use older unit codes (EA, KW) where the CII twins have H87, C62, KWT"},
    {"cen/examples/.*", "Accounts[].Iban", AnyDifference,
     "CEN examples: the second payment account differs or is missing"},
    {"cen/examples/.*", "Notes[] PaymentTerms", AnyDifference,
     "CEN examples: texts differ in wording and in the indentation of continuation lines"},
    {"cen/examples/ubl-tc434-example1\\.xml", "Lines[].Name", AnyDifference,
     "CEN example 1: item names differ by typos"},
    {"cen/examples/ubl-tc434-example4\\.xml", "Seller.ContactMail", AnyDifference,
     "CEN example 4: different contact e-mail"},
    {"cen/examples/ubl-tc434-example8\\.xml", "Lines[].BaseQuantity", AnyDifference,
     "CEN example 8: the CII twin puts the invoiced quantities into the price base quantity"},
    {"cen/examples/ubl-tc434-example8\\.xml", "ObjectRef Attachments[].Id Attachments[].Description", AnyDifference,
     "CEN example 8: the UBL twin gives the object identifier without type code 130, so it reads as a supporting "
     "document"},
    {"cen/examples/ubl-tc434-example8\\.xml", "TaxPointDate", OnlyUbl,
     "CEN example 8: only the UBL twin has a tax point date"},
    {"cen/examples/ubl-tc434-example9\\.xml",
     "DueDate PeriodStart PeriodEnd Lines[].PeriodStart Lines[].PeriodEnd Lines[].BaseQuantity", AnyDifference,
     "CEN example 9: due date, periods and base quantity written differently"},
    {"xrts/business-standard/01\\.20a-.*", "Seller.Address.City Seller.Address.Line1", AnyDifference,
     "KoSIT test suite 01.20a: different placeholder texts"},
    {"xrts/business-standard/01\\.21a-.*", "PaymentMeansText Seller.VatId Vats[].ExemptReason", AnyDifference,
     "KoSIT test suite 01.21a: different sample values"},
    {"xrts/business-standard/03\\.06a-.*", "*.Address.City *.Address.Zip", AnyDifference,
     "KoSIT test suite 03.06a: the UBL twin swaps post code and city"},
    {"xrts/technical-.*", "Payee.LegalId Payee.LegalScheme Seller.Ids[]", OnlyCii,
     "KoSIT technical tests: payee legal id and seller identifiers only in the CII twins"},
    {"xrts/technical-cius/.*", "Buyer.Name Buyer.TradingName", AnyDifference,
     "KoSIT technical tests: the UBL twins swap the buyer's name and trading name placeholders"},
    {"xrts/technical-cius/.*", "Lines[].BaseQuantity Lines[].BaseQuantityUnit Lines[].HasBaseQuantity", OnlyUbl,
     "KoSIT technical tests: only the UBL twins give the second line a base quantity"},
    {"xrts/technical-cius/01\\.01_.*", "Preceding[].Number Preceding[].Date", OnlyUbl,
     "KoSIT technical test 01.01: only the UBL twin has a second preceding invoice"},
    {"xrts/technical-cius/01\\.0[34]_.*", "Seller.ContactName", AnyDifference,
     "KoSIT technical tests 01.03/01.04: the CII twins give a department, the UBL twins a person"},
    {"xrts/technical-cvd/.*", "Lines[].Attributes[].Name Lines[].Attributes[].Value Lines[].Description", AnyDifference,
     "KoSIT vehicle test: item attributes in another order and a typo in the description"},
};

// For "*.X" the tail ".X" must end the pattern and begin at its first '.', so exactly one leading
// record name is allowed: "*.Address.City" matches "Seller.Address.City", "*.City" does not, and a
// bare "TradingName" never matches. Otherwise the whole pattern must be equal.
bool FieldMatches(const std::string& pattern, const std::string& wanted)
{
    if (wanted.rfind("*.", 0) == 0) {
        std::string tail = wanted.substr(1);
        return pattern.size() > tail.size() && pattern.compare(pattern.size() - tail.size(), tail.size(), tail) == 0 &&
               pattern.find('.') == pattern.size() - tail.size();
    }
    return pattern == wanted;
}

// Checks are ordered field list, then twin path, then predicate, so a predicate only sees
// differences in fields its entry lists. The returned pointer refers into the static table and
// stays valid for the stats map.
const TTwinException* FindException(const std::string& twin, const TDifference& difference)
{
    std::string pattern = FieldPattern(difference.Field);
    for (const TTwinException& exception : kExceptions) {
        std::istringstream fields(exception.Fields);
        std::string field;
        bool listed = false;
        while (fields >> field)
            listed = listed || FieldMatches(pattern, field);
        if (listed && std::regex_match(twin, std::regex(exception.Twins)) && exception.Explains(difference))
            return &exception;
    }
    return nullptr;
}

}  // namespace

// The std::set both merges the two field lists and sorts them, so failures appear in field-name
// order.
void CompareTwins(const std::string& twinName, const TXInvoice& ubl, const TXInvoice& cii, TTwinStats& stats)
{
    TFields ublFields = DumpFields(ubl);
    TFields ciiFields = DumpFields(cii);
    std::set<std::string> names;
    for (const auto& [name, value] : ublFields)
        names.insert(name);
    for (const auto& [name, value] : ciiFields)
        names.insert(name);

    for (const std::string& name : names) {
        // Every name in the union is counted, equal or not.
        ++stats.FieldsCompared;
        // A field absent from one model compares as "", so absent and empty values count as equal.
        const std::string u = ublFields.count(name) ? ublFields.at(name) : std::string();
        const std::string c = ciiFields.count(name) ? ciiFields.at(name) : std::string();
        if (u == c)
            continue;
        if (const TTwinException* exception = FindException(twinName, {name, u, c, ublFields, ciiFields})) {
            ++stats.Explained[exception];
            continue;
        }
        // ADD_FAILURE is non-fatal, so all remaining fields are still compared.
        ADD_FAILURE() << twinName << ": " << name << "\n  UBL: " << u << "\n  CII: " << c;
    }
}

// Entries that never explained anything are printed with count 0, so unused exceptions remain
// visible.
void PrintTwinStats(std::size_t twins, const TTwinStats& stats)
{
    int explained = 0;
    for (const auto& [exception, count] : stats.Explained)
        explained += count;
    std::printf("UBL/CII twins: %zu pairs, %d fields compared, %d differences explained by %zu listed exceptions\n",
                twins, stats.FieldsCompared, explained, std::size(kExceptions));
    for (const TTwinException& exception : kExceptions) {
        auto found = stats.Explained.find(&exception);
        std::printf("  %4d  %s [%s]: %s\n", found == stats.Explained.end() ? 0 : found->second, exception.Fields,
                    exception.Twins, exception.Reason);
    }
}
