// Every value the model holds must be on the rendered page, whole and in German number format: each
// corpus invoice and our own edge cases are rendered, read back with pdftotext and searched for every
// value. Values left off on purpose are the named exceptions below, each with its reason.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <tuple>

#include "RunProcess.h"
#include "SharedPaths.h"
#include "base/AsciiText.h"
#include "base/Utf8.h"
#include "ciiwriter/CiiWriter.h"
#include "model/CodeLists.h"
#include "model/InvoiceLoader.h"
#include "pdf/PdfText.h"
#include "base/GermanFormat.h"
#include "render/InvoicePdf.h"
#include "render/PartyTexts.h"
#include "render/PaymentTermsText.h"
#include "render/RenderText.h"
#include "render/TotalsLabels.h"

namespace fs = std::filesystem;

namespace {

// Fields deliberately not printed, by the name the check gives them.
const std::map<std::string, std::string> kNamedExceptions = {
    {"SourceFile", "only the file name is shown; the folders are the user's own"},
    {"CardPan", "a card number is printed masked; only its last digits are checked (CardPan.LastDigits)"},
    {"Seller.Address.Country", "the letterhead names no country for a German seller"},
    {"Buyer.Address.Country", "the address window names no country when seller and buyer share it"},
    {"Currency", "the currency code follows every amount and is only named on its own when not EUR"},
    {"ObjectScheme", "a bare qualifier code (e.g. AWV) that says nothing to a reader"},
    {"DeliveryLocationScheme", "a bare scheme code beside the location identifier"},
    {"Line.ObjectScheme", "a bare qualifier code beside the object identifier"},
    {"Attachment.TypeCode", "an internal code; the attachment's description names it"},
    {"Attachment.MimeType", "used for embedding only"},
    {"Vats.Rate.O", "a supply not subject to VAT has no rate; its row names the category only"},
};

// Texts that are shortened with "…" on purpose where they do not fit, by the kind of text.
const std::map<std::string, std::string> kShortenedOnPurpose = {
    {"seller name",
     "the sender line above the address window (one line of 85 mm) and the running header of "
     "continuation pages name the seller as far as they have room; the letterhead gives name and "
     "address whole"},
    {"unit column", "a long unit name gives way to the price in its narrow column"},
};

// One value to look for: Field names it in the report and in kNamedExceptions, and Text is the
// value as the page should show it.
struct TExpected {
    std::string Field;
    std::string Text;
};

// Collects the expected values. Each adder formats a model value the way the check searches for
// it, and leaves out values that count as absent, so an empty field never demands anything of the
// page.
class TExpectations {
public:
    void Text(const std::string& field, const std::string& value)
    {
        // Values that are empty after TrimText add nothing, so unset optional strings are not
        // demanded.
        if (!TrimText(value).empty())
            FItems.push_back({field, value});
    }
    // Amounts are sought without sign, e.g. -5 becomes "5,00". Because the search is a substring
    // search, a page showing "-5,00" still matches.
    void Amount(const std::string& field, double value) { FItems.push_back({field, GermanAmount(std::fabs(value))}); }
    void OptionalAmount(const std::string& field, double value)
    {
        // Zero counts as absent, so a zero allowance, charge, prepaid or rounding total is not
        // demanded.
        if (value != 0)
            Amount(field, value);
    }
    void Date(const std::string& field, TDateTime value)
    {
        // A TDateTime of 0 means no date and adds nothing.
        if (value != 0)
            FItems.push_back({field, GermanDate(value)});
    }
    void Scheme(const std::string& field, const std::string& code)
    {
        // The readable scheme name is sought where IdentifierSchemeName gives one; otherwise the
        // bare code is sought.
        const std::string word = IdentifierSchemeName(code);
        Text(field, word.empty() ? code : word);
    }
    const std::vector<TExpected>& Items() const { return FItems; }

private:
    std::vector<TExpected> FItems;
};

// The country is sought by its CountryName, and only when the caller passes country as true and a
// code is set.
void ExpectAddress(TExpectations& e, const std::string& p, const TXAddress& a, bool country = true)
{
    e.Text(p + ".Line1", a.Line1);
    e.Text(p + ".Line2", a.Line2);
    e.Text(p + ".Line3", a.Line3);
    e.Text(p + ".Zip", a.Zip);
    e.Text(p + ".City", a.City);
    e.Text(p + ".Subdivision", a.Subdivision);
    if (country)
        e.Text(p + ".Country", a.Country.empty() ? "" : CountryName(a.Country));
}

// Each scheme is sought only beside a present identifier. The legal scheme also needs a scheme
// code of its own, so an unset one is never sought as a code.
void ExpectParty(TExpectations& e, const std::string& p, const TXParty& party)
{
    e.Text(p + ".Name", party.Name);
    e.Text(p + ".TradingName", party.TradingName);
    for (const std::string& id : party.Ids)
        e.Text(p + ".Ids", id);
    e.Text(p + ".GlobalId", party.GlobalId);
    if (!party.GlobalId.empty())
        e.Scheme(p + ".GlobalScheme", party.GlobalScheme);
    e.Text(p + ".LegalId", party.LegalId);
    if (!party.LegalId.empty() && !party.LegalScheme.empty())
        e.Scheme(p + ".LegalScheme", party.LegalScheme);
    e.Text(p + ".LegalInfo", party.LegalInfo);
    e.Text(p + ".VatId", party.VatId);
    e.Text(p + ".TaxNo", party.TaxNo);
    e.Text(p + ".EndpointId", party.EndpointId);
    if (!party.EndpointId.empty())
        e.Scheme(p + ".EndpointScheme", party.EndpointScheme);
    e.Text(p + ".ContactName", party.ContactName);
    e.Text(p + ".ContactPhone", party.ContactPhone);
    e.Text(p + ".ContactMail", party.ContactMail);
}

void ExpectAllowCharge(TExpectations& e, const std::string& p, const TXAllowCharge& ac)
{
    e.Text(p + ".Reason", AllowChargeReason(ac));
    e.Amount(p + ".Amount", ac.Amount);
    if (ac.HasBase)
        e.Amount(p + ".BaseAmount", ac.BaseAmount);
    if (ac.HasPercent)
        e.Text(p + ".Percent", GermanPercent(ac.Percent));
    if (ac.HasVatRate)
        e.Text(p + ".VatRate", GermanPercent(ac.VatRate));
}

// Every line and sub-line shares the "Line." prefix, so a report names the field but not which
// line lacks it. Sub-lines recurse to any depth.
void ExpectLine(TExpectations& e, const TXLine& line)
{
    e.Text("Line.Id", line.Id);
    e.Text("Line.Name", line.Name);
    e.Text("Line.Description", line.Description);
    e.Text("Line.SellerItemId", line.SellerItemId);
    e.Text("Line.BuyerItemId", line.BuyerItemId);
    e.Text("Line.StdItemId", line.StdItemId);
    e.Text("Line.OriginCountry", line.OriginCountry.empty() ? "" : CountryName(line.OriginCountry));
    e.Text("Line.ObjectId", line.ObjectId);
    e.Text("Line.OrderLineRef", line.OrderLineRef);
    e.Text("Line.AccountingRef", line.AccountingRef);
    for (const TXAttribute& code : line.ClassCodes)
        e.Text("Line.ClassCodes", code.Value);
    for (const TXAttribute& attribute : line.Attributes) {
        e.Text("Line.Attributes.Name", attribute.Name);
        e.Text("Line.Attributes.Value", attribute.Value);
    }
    e.Text("Line.Quantity", GermanQuantity(line.Quantity));
    e.Text("Line.NetPrice", GermanPrice(line.NetPrice));
    if (line.HasGross)
        e.Text("Line.GrossPrice", GermanPrice(line.GrossPrice));
    // A price discount of 0, and a base quantity of 1 or 0, add nothing to look for.
    if (line.HasPriceDiscount && line.PriceDiscount != 0)
        e.Text("Line.PriceDiscount", GermanPrice(line.PriceDiscount));
    if (line.HasBaseQuantity && line.BaseQuantity != 1 && line.BaseQuantity != 0)
        e.Text("Line.BaseQuantity", GermanQuantity(line.BaseQuantity));
    e.Amount("Line.LineTotal", line.LineTotal);
    if (line.HasVatRate)
        e.Text("Line.VatRate", GermanPercent(line.VatRate));
    e.Date("Line.PeriodStart", line.PeriodStart);
    e.Date("Line.PeriodEnd", line.PeriodEnd);
    for (const TXAllowCharge& ac : line.AllowCharges)
        ExpectAllowCharge(e, "Line.AllowCharges", ac);
    // StripNoteCode is applied to notes before searching, the same as for the invoice notes.
    e.Text("Line.Note", StripNoteCode(line.Note));
    for (const TXLine& sub : line.SubLines)
        ExpectLine(e, sub);
}

// Builds the full list for one invoice in a fixed order. Duplicate values are kept, because a
// missing value is reported through a set anyway.
std::vector<TExpected> ExpectedValues(const TXInvoice& inv)
{
    TExpectations e;
    e.Text("Number", inv.Number);
    e.Text("DocType", inv.DocTypeText());
    // The raw type code is sought only when IsNamedDocType is false for it, since DocTypeText
    // already gives a named type.
    if (!IsNamedDocType(inv.TypeCode))
        e.Text("TypeCode", inv.TypeCode);
    e.Date("IssueDate", inv.IssueDate);
    e.Date("DueDate", inv.DueDate);
    e.Date("TaxPointDate", inv.TaxPointDate);
    e.Date("DeliveryDate", inv.DeliveryDate);
    e.Date("PeriodStart", inv.PeriodStart);
    e.Date("PeriodEnd", inv.PeriodEnd);
    e.Text("TaxCurrency", inv.TaxCurrency);
    e.Text("CustomizationId", inv.CustomizationId);
    e.Text("ProcessId", inv.ProcessId);
    // The list holds pointers into the invoice, so the strings are not copied just to be checked.
    for (const auto& [field, value] :
         std::vector<std::pair<const char*, const std::string*>>{{"BuyerReference", &inv.BuyerReference},
                                                                 {"OrderRef", &inv.OrderRef},
                                                                 {"SalesOrderRef", &inv.SalesOrderRef},
                                                                 {"ContractRef", &inv.ContractRef},
                                                                 {"ProjectRef", &inv.ProjectRef},
                                                                 {"ProjectName", &inv.ProjectName},
                                                                 {"ReceivingAdviceRef", &inv.ReceivingAdviceRef},
                                                                 {"DespatchAdviceRef", &inv.DespatchAdviceRef},
                                                                 {"TenderRef", &inv.TenderRef},
                                                                 {"ObjectRef", &inv.ObjectRef},
                                                                 {"AccountingRef", &inv.AccountingRef},
                                                                 {"DeliveryName", &inv.DeliveryName},
                                                                 {"DeliveryLocationId", &inv.DeliveryLocationId},
                                                                 {"RemittanceInfo", &inv.RemittanceInfo},
                                                                 {"CardHolder", &inv.CardHolder},
                                                                 {"MandateRef", &inv.MandateRef},
                                                                 {"CreditorId", &inv.CreditorId},
                                                                 {"DebitedAccount", &inv.DebitedAccount}})
        e.Text(field, *value);
    for (const std::string& note : inv.Notes)
        e.Text("Notes", StripNoteCode(note));
    for (const TXPrecedingInvoice& preceding : inv.Preceding) {
        e.Text("Preceding.Number", preceding.Number);
        e.Date("Preceding.Date", preceding.Date);
    }
    ExpectParty(e, "Seller", inv.Seller);
    // The seller's country is sought only outside DE, compared ignoring ASCII case. The buyer's
    // country is sought only when it differs from the seller's. Payee, tax representative and
    // delivery address always seek theirs.
    ExpectAddress(e, "Seller.Address", inv.Seller.Address, !SameIgnoringAsciiCase(inv.Seller.Address.Country, "DE"));
    ExpectParty(e, "Buyer", inv.Buyer);
    ExpectAddress(e, "Buyer.Address", inv.Buyer.Address,
                  !SameIgnoringAsciiCase(inv.Buyer.Address.Country, inv.Seller.Address.Country));
    ExpectParty(e, "Payee", inv.Payee);
    ExpectAddress(e, "Payee.Address", inv.Payee.Address);
    ExpectParty(e, "TaxRep", inv.TaxRep);
    ExpectAddress(e, "TaxRep.Address", inv.TaxRep.Address);
    ExpectAddress(e, "DeliveryAddress", inv.DeliveryAddress);
    e.Text("PaymentMeans", PaymentMeansLine(inv.PaymentMeansCode, inv.PaymentMeansText));
    for (const TXAccount& account : inv.Accounts) {
        e.Text("Account.Iban", account.Iban);
        e.Text("Account.Name", account.Name);
        e.Text("Account.Bic", account.Bic);
    }
    // Up to six characters are already the part of a card number an invoice may show.
    if (!inv.CardPan.empty())
        e.Text("CardPan.LastDigits",
               Utf8ToCodePoints(inv.CardPan).size() <= 6 ? inv.CardPan : inv.CardPan.substr(inv.CardPan.size() - 4));
    e.Text("CardNetwork", inv.CardNetwork);
    // The expected terms are the text PaymentTermsText gives for the terms with the issue date,
    // amount due and currency, not the raw PaymentTerms string.
    TPaymentTermsContext terms{inv.IssueDate, inv.DuePayable, inv.Currency};
    e.Text("PaymentTerms", PaymentTermsText(inv.PaymentTerms, terms));
    for (const TXAllowCharge& ac : inv.AllowCharges)
        ExpectAllowCharge(e, "AllowCharges", ac);
    for (const TXVat& vat : inv.Vats) {
        e.Text("Vats.Category", VatCategoryLabel(vat.Category));
        if (vat.HasRate)
            e.Text(vat.Category == "O" ? "Vats.Rate.O" : "Vats.Rate", GermanPercent(vat.Rate));
        e.Amount("Vats.Basis", vat.Basis);
        e.Amount("Vats.Amount", vat.Amount);
        e.Text("Vats.ExemptReason", vat.ExemptReason);
        e.Text("Vats.ExemptCode", vat.ExemptCode);
    }
    for (const TXLine& line : inv.Lines)
        ExpectLine(e, line);
    // Line, tax basis, tax, grand and due totals are sought even at zero. The four optional totals
    // are sought only when they are not zero.
    e.Amount("LineTotal", inv.LineTotal);
    e.OptionalAmount("AllowanceTotal", inv.AllowanceTotal);
    e.OptionalAmount("ChargeTotal", inv.ChargeTotal);
    e.Amount("TaxBasisTotal", inv.TaxBasisTotal);
    e.Amount("TaxTotal", inv.TaxTotal);
    e.Amount("GrandTotal", inv.GrandTotal);
    e.OptionalAmount("Prepaid", inv.Prepaid);
    e.OptionalAmount("Rounding", inv.Rounding);
    e.Amount("DuePayable", inv.DuePayable);
    if (inv.HasTaxTotalTaxCurrency)
        e.Amount("TaxTotalTaxCurrency", inv.TaxTotalTaxCurrency);
    for (const TXAttachment& attachment : inv.Attachments) {
        e.Text("Attachment.Id", attachment.Id);
        e.Text("Attachment.Description", attachment.Description);
        e.Text("Attachment.FileName", attachment.FileName);
        e.Text("Attachment.Uri", attachment.Uri);
    }
    return e.Items();
}

// What pdftotext can give back of a value, without whitespace (a value may wrap anywhere).
std::string Comparable(const std::string& text)
{
    // Removes every code point up to 0x20 and the no-break space, e.g. "1.234,50 EUR" becomes
    // "1.234,50EUR". Line breaks and tabs vanish too.
    std::string result;
    for (char32_t c : Utf8ToCodePoints(text)) {
        if (c <= 0x20 || c == 0xA0)
            continue;
        result += CodePointToUtf8(c);
    }
    return result;
}

// Gathers the own fixtures, which are not searched recursively, and, when sharedDir is non-empty,
// the corpus at any depth. The list is sorted, so the order and the counter in the output names
// stay the same from run to run.
std::vector<fs::path> InvoicesToCheck()
{
    std::vector<fs::path> files;
    const fs::path own = testpaths::sourceDir() / "tests" / "fixtures" / "render";
    if (fs::is_directory(own))
        for (const auto& entry : fs::directory_iterator(own))
            if (entry.path().extension() == ".xml")
                files.push_back(entry.path());
    if (!testpaths::sharedDir().empty())
        for (const auto& entry : fs::recursive_directory_iterator(testpaths::sharedDir() / "corpus" / "xml"))
            if (entry.path().extension() == ".xml")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Depth-first: each line's unit name comes before those of its sub-lines.
void CollectUnitNames(std::vector<std::string>& names, const std::vector<TXLine>& lines)
{
    for (const TXLine& line : lines) {
        names.push_back(UnitCodeName(line.UnitCode));
        CollectUnitNames(names, line.SubLines);
    }
}

// The texts each deliberate shortening may cut, whitespace removed.
std::map<std::string, std::vector<std::string>> ShortenableTexts(const TXInvoice& inv)
{
    const TXAddress& a = inv.Seller.Address;
    std::vector<std::string> units;
    CollectUnitNames(units, inv.Lines);
    for (std::string& unit : units)
        unit = Comparable(unit);
    return {
        {"seller name", {Comparable(PartyDisplayName(inv.Seller) + "\u00B7" + a.Line1 + "\u00B7" + a.Zip + a.City)}},
        {"unit column", units}};
}

// Every "…" of the page that the source does not write itself: the word before it, and the
// kind of deliberate shortening that explains it, or "" when none does.
std::vector<std::pair<std::string, std::string>> Cuts(const std::string& page, const TXInvoice& inv)
{
    // The raw XML in comparable form, so a word the source itself ends with "…" can be recognised.
    const std::string source = Comparable(std::string(inv.RawXml.begin(), inv.RawXml.end()));
    const auto shortenable = ShortenableTexts(inv);
    std::vector<std::pair<std::string, std::string>> cuts;
    const std::u32string text = Utf8ToCodePoints(page);
    // Visits each U+2026 on the page. The search goes on after it, so adjacent ellipses are each
    // handled.
    for (size_t at = text.find(U'\u2026'); at != std::u32string::npos; at = text.find(U'\u2026', at + 1)) {
        size_t end = at;
        // Steps back over whitespace first, so "GmbH …" and "GmbH…" both give the word "GmbH".
        while (end > 0 && text[end - 1] <= 0x20)
            --end;
        size_t begin = end;
        // At most 12 code points are taken, so a long unbroken run gives only its last 12 for the
        // search.
        while (begin > 0 && text[begin - 1] > 0x20 && end - begin < 12)
            --begin;
        std::string word;
        for (size_t i = begin; i < end; ++i)
            word += CodePointToUtf8(text[i]);
        if (source.find(word + "\u2026") != std::string::npos)
            continue;  // the source writes this ellipsis (templates with "[…]")
        std::string kind;
        // The kind is the first shortening, in map order, whose texts contain the word. An empty
        // word matches none and is reported.
        for (const auto& [name, texts] : shortenable)
            for (const std::string& whole : texts)
                if (kind.empty() && !word.empty() && whole.find(word) != std::string::npos)
                    kind = name;
        cuts.emplace_back(word + "\u2026", kind);
    }
    return cuts;
}

// Runs pdftotext with UTF-8 output to stdout ("-"). A non-zero exit fails the test but the output
// is still returned.
std::string PdfText(const fs::path& pdf, const std::vector<std::string>& options)
{
    std::vector<std::string> command{"pdftotext", "-enc", "UTF-8"};
    command.insert(command.end(), options.begin(), options.end());
    command.push_back(pdf.string());
    command.push_back("-");
    const ProcessResult text = runProcess(command);
    EXPECT_EQ(text.exitCode, 0) << text.output;
    return text.output;
}

std::string XmlUnescaped(std::string text)
{
    // "&amp;" comes last, so "&amp;lt;" ends as "&lt;" and not "<". Each search resumes after the
    // inserted text, so a replacement is never decoded twice.
    for (const auto& [entity, plain] : std::vector<std::pair<std::string, std::string>>{
             {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}})
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + plain.size()))
            text.replace(at, entity.size(), plain);
    return text;
}

struct TPageParts {
    std::string Body;    // between running header and footer, row by row over all pages
    std::string Labels;  // the same without the words that start in the amount column
    // Column by column, where the payment section stands beside the totals: the words left of the
    // totals, then those of the totals labels, each page's in turn.
    std::string Columns;
    std::string Footer;  // the footers, column by column
};

// The words of every page without whitespace: the body row by row, so that a value a page break
// splits reads on without the footer and header between its parts, and the footer column by
// column, so that a value wrapped in its column is not mixed with its neighbours. The footer grows
// with its columns; its top is the lowest place where the seller's name starts a line. A totals
// label that wraps has its amount beside its first line; without the amount column it reads whole.
TPageParts PageParts(const fs::path& pdf, const TXInvoice& inv)
{
    // Points per millimetre, about 2.835. The bbox coordinates are in points, with y growing down
    // the page.
    const double mm = 72 / 25.4;
    const std::string name = PartyDisplayName(inv.Seller);
    // The name up to its first space, or the whole name when it has none.
    const std::string firstWord = name.substr(0, name.find(' '));
    // Only xMin, yMin and the word's text are captured; the max values are matched and dropped.
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re");
    const std::string html = PdfText(pdf, {"-bbox"});
    TPageParts parts;
    for (size_t page = html.find("<page "); page != std::string::npos;) {
        const size_t next = html.find("<page ", page + 1);
        const std::string chunk = html.substr(page, next == std::string::npos ? std::string::npos : next - page);
        std::vector<std::tuple<double, double, std::string>> words;
        double footerStart = 0;
        for (auto it = std::sregex_iterator(chunk.begin(), chunk.end(), word); it != std::sregex_iterator(); ++it) {
            const double x = std::stod((*it)[1]);
            const double y = std::stod((*it)[2]);
            const std::string text = XmlUnescaped((*it)[3]);
            // The footer starts where the seller's first word stands at the 20 mm margin (within
            // one point) below 200 mm. The lowest such place wins.
            if (text == firstWord && std::fabs(x - 20 * mm) < 1 && y > 200 * mm)
                footerStart = std::max(footerStart, y);
            // y is rounded to whole points, so the words of one row sort together and then go left
            // to right by x.
            words.emplace_back(std::round(y), x, text);
        }
        // Row by row: pdftotext reads a label column before its values, which would put the
        // labels of the next page's rows between the parts of a value.
        std::sort(words.begin(), words.end());
        // The footer top is 268 mm unless the found start lies higher; then it is half a point
        // above that start. E.g. a start at 755 pt gives 754.5 against 759.7.
        const double footerTop = footerStart > 0 ? std::min(268 * mm, footerStart - 0.5) : 268 * mm;
        std::vector<std::tuple<int, double, double, std::string>> footer;
        std::string left;
        std::string totalsLabels;
        for (const auto& [y, x, text] : words) {
            // Words above 18 mm, the running header, go nowhere. Words between 18 mm and the
            // footer top form the body.
            if (y > 18 * mm && y < footerTop) {
                parts.Body += text;
                // Labels drops words starting at 160 mm or more. Columns splits the rest at 104 mm
                // into the left column and the totals labels.
                if (x < 160 * mm)
                    parts.Labels += text;
                if (x < 104 * mm)
                    left += text;
                else if (x < 160 * mm)
                    totalsLabels += text;
            } else if (y >= footerTop)
                footer.emplace_back(x < 77 * mm ? 0 : x < 135 * mm ? 1 : 2, y, x, text);
        }
        // Columns is built page by page, the left words then the totals labels, so the parts of a
        // page never mix with the next page's.
        parts.Columns += left + totalsLabels;
        std::sort(footer.begin(), footer.end());
        for (const auto& entry : footer)
            parts.Footer += std::get<3>(entry);
        page = next;
    }
    // Whitespace is removed only at the end, as the word texts are joined with none between them.
    parts.Body = Comparable(parts.Body);
    parts.Labels = Comparable(parts.Labels);
    parts.Columns = Comparable(parts.Columns);
    parts.Footer = Comparable(parts.Footer);
    return parts;
}

TEST(Completeness, EveryValueOfEveryInvoiceIsOnThePage)
{
    // Without pdftotext nothing can be read back, so the test skips instead of failing.
    if (!programAvailable("pdftotext"))
        GTEST_SKIP() << "pdftotext not installed; skipped";
    const fs::path outDir = testpaths::outputDir("completeness");
    int checked = 0;
    std::map<std::string, int> shortened;
    for (const fs::path& xml : InvoicesToCheck()) {
        std::unique_ptr<TXInvoice> inv;
        try {
            inv = LoadInvoice(xml.string());
        } catch (const std::exception&) {
            // Invoices that LoadInvoice throws on are skipped, and so are invoices without lines.
            continue;  // files the loader refuses are the loader tests' business
        }
        if (inv->Lines.empty())
            continue;
        // The counter in the name keeps two inputs with the same stem from overwriting each
        // other's PDF.
        const fs::path pdf = outDir / (xml.stem().string() + "-" + std::to_string(checked) + ".pdf");
        TPdfOptions options;
        options.SourceName = xml.filename().string();
        // A CII invoice is rendered with its own raw XML. Any other syntax is first turned into
        // CII by BuildCiiXml.
        RenderInvoicePdf(*inv, inv->Syntax == TXSyntax::sxCII ? inv->RawXml : BuildCiiXml(*inv), pdf.string(), options);
        const std::string whole = PdfText(pdf, {});
        const TPageParts parts = PageParts(pdf, *inv);
        const std::string page = Comparable(whole);
        ++checked;

        std::set<std::string> missing;
        for (const TExpected& value : ExpectedValues(*inv)) {
            const std::string wanted = Comparable(value.Text);
            // A value counts as present when any of five readings contains it: plain pdftotext,
            // body, labels, columns or footer. Named exceptions are never reported, and the set
            // sorts and merges repeats.
            if (!kNamedExceptions.count(value.Field) && page.find(wanted) == std::string::npos &&
                parts.Body.find(wanted) == std::string::npos && parts.Labels.find(wanted) == std::string::npos &&
                parts.Columns.find(wanted) == std::string::npos && parts.Footer.find(wanted) == std::string::npos)
                missing.insert(value.Field + " \"" + value.Text + "\"");
        }
        std::string report;
        for (const std::string& entry : missing)
            report += "\n  " + entry;
        EXPECT_TRUE(missing.empty()) << xml.filename() << " (" << pdf << ") lacks:" << report;

        std::string cutReport;
        // Cuts of a kind in kShortenedOnPurpose are only counted for the printed summary. Any
        // other cut, including one with no kind, fails the invoice.
        for (const auto& [word, kind] : Cuts(whole, *inv)) {
            if (kShortenedOnPurpose.count(kind))
                ++shortened[kind];
            else
                cutReport += "\n  \"" + word + "\"";
        }
        EXPECT_TRUE(cutReport.empty()) << xml.filename() << " (" << pdf << ") cuts values with \"…\":" << cutReport;
    }
    // Fails when no invoice got as far as rendering, e.g. when no fixture was found.
    EXPECT_GT(checked, 0);
    for (const auto& [kind, count] : shortened)
        std::printf("shortened on purpose, %s: %d times\n", kind.c_str(), count);
    // Without the shared corpus the run ends as skipped with the count of own fixtures, so a
    // partial run is not taken for a full one.
    if (testpaths::sharedDir().empty())
        GTEST_SKIP() << "../shared/corpus not found; checked our own " << checked << " fixtures only";
}

}  // namespace
