/*
 * Maps invoice code values to German display texts, using fixed tables of code/text pairs with one
 * table per code list. Each public function picks one table and searches it linearly with
 * FindExact (case-sensitive) or FindIgnoringCase. OrElse then turns the text pointer it finds into
 * a string, and the fallback differs per list: a fixed word, the empty string, or the code itself.
 * The tables are read-only and the functions keep no state, so they may be called in any order.
 */
#include "model/CodeLists.h"

#include <cstddef>

#include "base/AsciiText.h"

namespace {

// One row of a code list; both pointers refer to string literals, so the texts returned from the
// tables stay valid for the whole run.
struct TCodeText {
    const char* Code;
    const char* Text;
};

// DocTypeName falls back to "Rechnung" for any code not listed here, so only IsNamedDocType can
// tell a listed "380" from an unlisted "999".
const TCodeText kDocTypes[] = {
    {"380", "Rechnung"},
    {"381", "Gutschrift"},
    {"384", "Rechnungskorrektur"},
    {"389", "Gutschrift (Selbstfakturierung)"},
    {"326", "Teilrechnung"},
    {"386", "Vorauszahlungsrechnung"},
    {"875", "Abschlagsrechnung"},
    {"876", "Teilschlussrechnung"},
    {"877", "Schlussrechnung"},
    {"751", "Rechnungsinformation"},
    {"261", "Storno"},
    {"262", "Sammelgutschrift"},
    {"383", "Belastungsanzeige"},
    {"387", "Mietrechnung"},
    {"388", "Steuerrechnung"},
    {"390", "Delkredere-Rechnung"},
    {"393", "Factoring-Rechnung"},
    {"394", "Leasingrechnung"},
    {"395", "Konsignationsrechnung"},
    {"396", "Factoring-Gutschrift"},
    {"532", "Spediteursgutschrift"},
    {"575", "Versicherungsrechnung"},
    {"623", "Spediteursrechnung"},
    {"780", "Frachtrechnung"},
};

// Identifier schemes (ISO 6523 ICD and the electronic address schemes of EN 16931) a reader
// recognises by name; the rest keep their code.
const TCodeText kIdentifierSchemes[] = {
    {"EM", "E-Mail"},
    {"0204", "Leitweg-ID"},
    {"9958", "Leitweg-ID"},
    {"0088", "GLN"},
    {"0060", "DUNS-Nummer"},
    {"0160", "GTIN"},
    {"9930", "USt-IdNr. (DE)"},
    {"0007", "Organisationsnummer (SE)"},
    {"0184", "CVR-Nummer (DK)"},
    {"0192", "Organisationsnummer (NO)"},
    {"0002", "SIRENE-Nummer (FR)"},
    {"0009", "SIRET-Nummer (FR)"},
    {"0106", "KvK-Nummer (NL)"},
    {"0190", "OIN (NL)"},
    {"0208", "Unternehmensnummer (BE)"},
    {"0183", "UID (CH)"},
    {"0201", "IPA-Code (IT)"},
    {"0151", "ABN (AU)"},
    {"SEPA", "Gläubiger-ID"},
    {"IK", "Institutionskennzeichen"},
};

// Searched case-sensitively, so a lowercase "zzz" is not found and PaymentMeansName returns it
// unchanged.
const TCodeText kPaymentMeans[] = {
    {"1", "nicht festgelegt"},
    {"10", "Barzahlung"},
    {"20", "Scheck"},
    {"30", "Überweisung"},
    {"31", "Überweisung (Debit Transfer)"},
    {"42", "Zahlung auf Bankkonto"},
    {"48", "Kartenzahlung"},
    {"49", "Lastschrift"},
    {"54", "Kreditkarte"},
    {"55", "Debitkarte"},
    {"57", "Dauerauftrag"},
    {"58", "SEPA-Überweisung"},
    {"59", "SEPA-Lastschrift"},
    {"68", "Online-Zahlungsdienst"},
    {"97", "Verrechnung"},
    {"ZZZ", "gegenseitig vereinbart"},
};

// Exact match only: "S" gives "Umsatzsteuer", while "s" is returned as it came.
const TCodeText kVatCategories[] = {
    {"S", "Umsatzsteuer"},
    {"Z", "Nullsatz"},
    {"E", "steuerbefreit"},
    {"AE", "Steuerschuldnerschaft des Leistungsempfängers"},
    {"K", "innergemeinschaftliche Lieferung"},
    {"G", "steuerfreie Ausfuhr"},
    {"O", "nicht steuerbar"},
    {"L", "IGIC (Kanaren)"},
    {"M", "IPSI (Ceuta/Melilla)"},
};

// These rows are found only when AllowanceReasonName is called with isCharge true; "FC" with
// isCharge false yields the empty string.
const TCodeText kChargeReasons[] = {
    {"FC", "Frachtkosten"},     {"PC", "Verpackung"}, {"ABL", "Zusatzverpackung"},  {"IN", "Versicherung"},
    {"SH", "Sonderbehandlung"}, {"TV", "Transport"},  {"AAA", "Telekommunikation"},
};

// "100" and "62" both read "Sonderrabatt", so the text alone does not identify the code.
const TCodeText kAllowanceReasons[] = {
    {"95", "Rabatt"},          {"100", "Sonderrabatt"}, {"102", "Festbetragsnachlass"}, {"103", "Nachlass"},
    {"104", "Standardrabatt"}, {"41", "Bonus"},         {"42", "sonstiger Bonus"},      {"60", "Herstellerrabatt"},
    {"62", "Sonderrabatt"},    {"64", "Sonderangebot"}, {"65", "Produktionsfehler"},
};

// Several codes share a text; the table is searched from the top.
const TCodeText kUnits[] = {
    {"C62", "Stk"},      {"H87", "Stk"},     {"EA", "Stk"},      {"XPP", "Stk"},   {"PCE", "Stk"},
    {"HUR", "Std"},      {"MIN", "Min"},     {"SEC", "Sek"},     {"DAY", "Tag"},   {"WEE", "Woche"},
    {"MON", "Monat"},    {"ANN", "Jahr"},    {"QAN", "Quartal"}, {"HAR", "ha"},    {"KGM", "kg"},
    {"GRM", "g"},        {"TNE", "t"},       {"MGM", "mg"},      {"MTR", "m"},     {"KMT", "km"},
    {"CMT", "cm"},       {"MMT", "mm"},      {"MTK", "m²"},      {"MTQ", "m³"},    {"LTR", "l"},
    {"MLT", "ml"},       {"DLT", "dl"},      {"CLT", "cl"},      {"HLT", "hl"},    {"KWH", "kWh"},
    {"MWH", "MWh"},      {"KWT", "kW"},      {"SET", "Satz"},    {"PR", "Paar"},   {"LS", "pauschal"},
    {"XBX", "Karton"},   {"XPK", "Packung"}, {"XPA", "Packung"}, {"XRO", "Rolle"}, {"XBO", "Flasche"},
    {"XCT", "Karton"},   {"XPX", "Palette"}, {"XSA", "Sack"},    {"XTU", "Tube"},  {"P1", "%"},
    {"E48", "Leistung"}, {"ZZ", "Einheit"},  {"XBG", "Beutel"},
};

// Searched through FindIgnoringCase; an unknown country code is returned as given rather than
// blanked.
const TCodeText kCountries[] = {
    {"DE", "Deutschland"},  {"AT", "Österreich"}, {"CH", "Schweiz"},       {"NL", "Niederlande"},
    {"BE", "Belgien"},      {"LU", "Luxemburg"},  {"FR", "Frankreich"},    {"IT", "Italien"},
    {"ES", "Spanien"},      {"PL", "Polen"},      {"CZ", "Tschechien"},    {"DK", "Dänemark"},
    {"SE", "Schweden"},     {"NO", "Norwegen"},   {"FI", "Finnland"},      {"GB", "Vereinigtes Königreich"},
    {"IE", "Irland"},       {"PT", "Portugal"},   {"HU", "Ungarn"},        {"SK", "Slowakei"},
    {"SI", "Slowenien"},    {"HR", "Kroatien"},   {"RO", "Rumänien"},      {"BG", "Bulgarien"},
    {"GR", "Griechenland"}, {"US", "USA"},        {"LI", "Liechtenstein"}, {"TR", "Türkei"},
};

// Walks the rows top to bottom and returns the first whose code equals the input exactly; an empty
// code or one not listed yields nullptr.
template <std::size_t N>
const char* FindExact(const TCodeText (&table)[N], const std::string& code)
{
    for (const TCodeText& row : table)
        if (code == row.Code)
            return row.Text;
    return nullptr;
}

// Same first-match walk as FindExact, but each row is compared through SameIgnoringAsciiCase
// instead of ==.
template <std::size_t N>
const char* FindIgnoringCase(const TCodeText (&table)[N], const std::string& code)
{
    for (const TCodeText& row : table)
        if (SameIgnoringAsciiCase(code, row.Code))
            return row.Text;
    return nullptr;
}

// A null text (code not found) becomes a copy of the fallback; otherwise the table literal is
// copied into a new string.
std::string OrElse(const char* text, const std::string& fallback)
{
    return text ? std::string(text) : fallback;
}

}  // namespace

std::string DocTypeName(const std::string& code)
{
    return OrElse(FindExact(kDocTypes, code), "Rechnung");
}

bool IsNamedDocType(const std::string& code)
{
    return FindExact(kDocTypes, code) != nullptr;
}

std::string IdentifierSchemeName(const std::string& code)
{
    // Returns "" rather than the code for unknown schemes; "0204" and "9958" both give
    // "Leitweg-ID".
    return OrElse(FindIgnoringCase(kIdentifierSchemes, code), "");
}

std::string PaymentMeansName(const std::string& code)
{
    // An unknown code is returned unchanged, e.g. "99" stays "99".
    return OrElse(FindExact(kPaymentMeans, code), code);
}

std::string VatCategoryName(const std::string& code)
{
    return OrElse(FindExact(kVatCategories, code), code);
}

std::string AllowanceReasonName(const std::string& code, bool isCharge)
{
    // The ternary picks exactly one table, so a reason code is never looked up in both lists.
    return OrElse(isCharge ? FindExact(kChargeReasons, code) : FindExact(kAllowanceReasons, code), "");
}

std::string UnitCodeName(const std::string& code)
{
    // Several unit codes share one text, e.g. "C62", "H87" and "PCE" all give "Stk"; unknown codes
    // come back unchanged.
    return OrElse(FindIgnoringCase(kUnits, code), code);
}

std::string CountryName(const std::string& code)
{
    return OrElse(FindIgnoringCase(kCountries, code), code);
}
