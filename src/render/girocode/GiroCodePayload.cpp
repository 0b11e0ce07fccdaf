/*
 * Builds the GiroCode text from an invoice. Checks on payment means, document type, currency,
 * amount, account and payee name each return an empty text with a reason. IBAN, BIC and reference
 * are checked in compact form, while name and remittance text pass through SingleLine and Cut.
 * JoinFields assembles the lines, and the final loop shortens name or text until the UTF-8 bytes
 * fit kGiroCodeMaxBytes.
 */
#include "render/girocode/GiroCodePayload.h"

#include <charconv>
#include <cmath>

#include "base/AsciiText.h"
#include "base/Utf8.h"
#include "render/girocode/BankReferences.h"

namespace {

constexpr long long kMaxCents = 99'999'999'999;

TGiroCodePayload NoCode(std::string reason)
{
    return {{}, std::move(reason)};
}

// One line of text: line breaks and other control characters would split the field, so they
// become blanks; runs of blanks are closed up.
std::u32string SingleLine(const std::string& text)
{
    std::u32string line;
    for (char32_t c : Utf8ToCodePoints(TrimText(text))) {
        // C0 controls and space, DEL, C1 controls and the Unicode line and paragraph separators
        // all count as blanks; a blank at the start or after another blank is dropped.
        const bool blank = c <= 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
        if (blank && (line.empty() || line.back() == U' '))
            continue;
        line += blank ? U' ' : c;
    }
    while (!line.empty() && line.back() == U' ')
        line.pop_back();
    return line;
}

// Counts code points, not bytes; trailing blanks left by the cut are removed, so the result may be
// shorter than maxChars.
std::u32string Cut(std::u32string text, size_t maxChars)
{
    if (text.size() > maxChars)
        text.resize(maxChars);
    while (!text.empty() && text.back() == U' ')
        text.pop_back();
    return text;
}

// Expects cents of at least 1: 123456 gives "EUR1234.56" and 5 gives "EUR0.05", always with two
// decimals.
std::string AmountText(long long cents)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, cents / 100).ptr;
    const int fraction = static_cast<int>(cents % 100);
    return "EUR" + std::string(digits, end) + "." + static_cast<char>('0' + fraction / 10) +
           static_cast<char>('0' + fraction % 10);
}

std::string JoinFields(const std::string& bic, const std::u32string& name, const std::string& iban,
                       const std::string& amount, const std::string& reference, const std::u32string& text)
{
    // Fixed order, one field per line: header, version, character set, identification, BIC, name,
    // IBAN, amount, then an empty purpose line.
    std::string payload = "BCD\n002\n1\nSCT\n" + bic + "\n" + CodePointsToUtf8(name) + "\n" + iban + "\n" + amount +
                          "\n\n";  // the purpose code stays empty
    // A structured reference fills the reference line and no text follows; otherwise that line
    // stays empty and the text comes after it. The last field gets no line break.
    if (!reference.empty())
        return payload + reference;
    return payload + "\n" + CodePointsToUtf8(text);
}

}  // namespace

TGiroCodePayload BuildGiroCodePayload(const TXInvoice& inv)
{
    const std::string& means = inv.PaymentMeansCode;
    if (means != "58" && means != "30" && means != "42")
        return NoCode("Zahlungsart " + means + " ist keine Überweisung");
    if (inv.IsCreditNote())
        return NoCode("Gutschrift: der Betrag wird nicht an den Verkäufer überwiesen");
    if (inv.Currency != "EUR")
        return NoCode("Währung " + inv.Currency + " statt EUR");
    // Checked before llround, whose result is unspecified for NaN, infinity or values beyond long
    // long.
    if (!std::isfinite(inv.DuePayable) || std::abs(inv.DuePayable) > 1e12)
        return NoCode("Zahlbetrag außerhalb von 0,01 bis 999.999.999,99");
    // Rounding matters here: 19.99 * 100 is 1998.9999…, and llround gives 1999.
    const long long cents = std::llround(inv.DuePayable * 100);
    if (cents < 1 || cents > kMaxCents)
        return NoCode("Zahlbetrag außerhalb von 0,01 bis 999.999.999,99");
    if (inv.Accounts.empty())
        return NoCode("kein Konto angegeben");

    const TXAccount& account = inv.Accounts.front();
    const std::string iban = CompactReference(account.Iban);
    if (!IsValidIban(iban))
        return NoCode("IBAN " + account.Iban + " ist keine gültige IBAN eines SEPA-Landes (Länge oder Prüfziffer)");

    const std::string payeeName = PartyDisplayName(inv.Payee);
    std::u32string name =
        Cut(SingleLine(payeeName.empty() ? PartyDisplayName(inv.Seller) : payeeName), kGiroCodeMaxName);
    if (name.empty())
        return NoCode("kein Name des Zahlungsempfängers");

    TGiroCodePayload result;
    std::string bic = CompactReference(account.Bic);
    // A malformed BIC is dropped with a note instead of stopping the code, as the payload accepts
    // an empty BIC.
    if (!bic.empty() && !IsWellFormedBic(bic)) {
        result.Reason = "BIC " + account.Bic + " ist ungültig und bleibt weg";
        bic.clear();
    }

    const std::string reference = CompactReference(inv.RemittanceInfo);
    // Remittance info that is a valid RF reference goes to the reference line; otherwise the text
    // is the remittance info, or the invoice number when that is empty.
    const bool structured = IsValidCreditorReference(reference);
    std::u32string text;
    if (!structured)
        text = Cut(SingleLine(inv.RemittanceInfo.empty() ? inv.Number : inv.RemittanceInfo), kGiroCodeMaxRemittance);

    const std::string amount = AmountText(cents);
    const std::string& structuredReference = structured ? reference : std::string();
    // Multi-byte characters can push the text over its byte limit: the longer of name and
    // remittance text gives up its last character until it fits.
    for (;;) {
        result.Text = JoinFields(bic, name, iban, amount, structuredReference, text);
        if (result.Text.size() <= kGiroCodeMaxBytes)
            return result;
        // Lengths are compared in UTF-8 bytes; on a tie the name loses a character.
        std::u32string& longer = CodePointsToUtf8(text).size() > CodePointsToUtf8(name).size() ? text : name;
        longer = Cut(longer, longer.size() - 1);
    }
}
