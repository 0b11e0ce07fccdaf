/*
 * Builds short display texts from invoice model fields and code-list lookups: identifiers with
 * their scheme, a party's extra identifiers, a payment-means line that drops a redundant own text,
 * and the quantity a price refers to. Each function works only from its arguments and returns a
 * new string or list.
 */
#include "render/PartyTexts.h"

#include "base/AsciiText.h"
#include "base/Utf8.h"
#include "model/CodeLists.h"
#include "base/GermanFormat.h"
#include "render/RenderText.h"

namespace {

// Letters and digits only, lower-cased (Latin-1 letters too), so that "SEPA Überweisung" and "SEPA-Überweisung" compare
// equal.
std::string Letters(const std::string& text)
{
    std::string result;
    for (char32_t c : Utf8ToCodePoints(text)) {
        // Any ASCII character that is not a letter or digit is skipped, while every code point
        // from 0x80 up is kept, so umlauts and ß still count.
        if (c < 0x80 && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            continue;
        // Latin-1 capitals from 0xC0 to 0xDE lie 0x20 below their small letters, as ASCII does;
        // 0xD7 is the multiplication sign and has no small form. For example Ü (0xDC) becomes ü
        // (0xFC).
        const bool latinCapital = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
        result += CodePointToUtf8(latinCapital ? c + 0x20 : c);
    }
    return result;
}

}  // namespace

std::string IdentifierWithScheme(const std::string& id, const std::string& scheme)
{
    // A scheme of only whitespace counts as none, so the identifier is returned bare.
    if (TrimText(scheme).empty())
        return id;
    const std::string word = IdentifierSchemeName(scheme);
    // An empty word from the code list means the scheme is unknown, and the raw code is shown
    // instead.
    return id + " (" + (word.empty() ? scheme : word) + ")";
}

std::vector<std::string> PartyIdentifiers(const TXParty& party)
{
    std::vector<std::string> texts;
    if (!party.GlobalId.empty())
        texts.push_back(IdentifierWithScheme(party.GlobalId, party.GlobalScheme));
    for (const std::string& id : party.Ids)
        texts.push_back(id);
    if (!party.LegalId.empty())
        texts.push_back("Register " + IdentifierWithScheme(party.LegalId, party.LegalScheme));
    return texts;
}

std::string PaymentMeansLine(const std::string& code, const std::string& text)
{
    const std::string name = PaymentMeansName(code);
    const std::string own = Letters(text);
    const std::string named = Letters(name);
    // The own text is dropped when it has no letters, or when it contains the name's letters and
    // is at most 20 longer; sizes are UTF-8 bytes, so ü counts as two.
    if (own.empty() || (!named.empty() && own.find(named) != std::string::npos && own.size() <= named.size() + 20))
        return name.empty() ? text : name;
    return JoinNonEmpty({name, text}, " \u2013 ");
}

std::string PriceBasisText(const TXLine& line)
{
    // The base quantity's unit takes precedence; the line's own unit code is the fallback.
    const std::string unit = UnitCodeName(line.BaseQuantityUnit.empty() ? line.UnitCode : line.BaseQuantityUnit);
    // A base quantity of 0 or 1 is treated as none, giving "je Stk" rather than "je 1 Stk".
    if (line.HasBaseQuantity && line.BaseQuantity != 0 && line.BaseQuantity != 1)
        return JoinNonEmpty({"je", GermanQuantity(line.BaseQuantity), unit}, " ");
    return unit.empty() ? "je Einheit" : "je " + unit;
}
