/*
 * Derives display texts and yes/no checks from a loaded TXInvoice and its parties, using the
 * CodeLists lookup for document type names. SplitNoteSubject separates a "#CODE#" prefix from a
 * note's text, and every function here only reads its arguments.
 */
#include "model/Invoice.h"

#include "base/AsciiText.h"
#include "base/Utf8.h"
#include "model/CodeLists.h"

namespace {

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

bool TXInvoice::IsCreditNote() const
{
    // Only these five type codes count; "384" and "389" are not treated as credit notes.
    return TypeCode == "381" || TypeCode == "261" || TypeCode == "262" || TypeCode == "396" || TypeCode == "532";
}

bool TXInvoice::DocTypeOverridden() const
{
    // True only after the caller has set PartialAsInvoice on a "326" document; DocTypeText then
    // shows the name of "380" instead.
    return PartialAsInvoice && TypeCode == "326";
}

std::string TXInvoice::DocTypeText() const
{
    return DocTypeName(DocTypeOverridden() ? std::string("380") : TypeCode);
}

std::string TXInvoice::SyntaxText() const
{
    return Syntax == TXSyntax::sxCII ? "UN/CEFACT CII" : "UBL 2.1";
}

std::string TXInvoice::ProfileText() const
{
    // Nearly every identifier starts with the EN 16931 one, so the more specific names are tested first.
    const std::string c = AsciiLowerText(CustomizationId);
    // The version is whatever follows the last underscore, already lowercased: "...:xrechnung_3.0"
    // gives "XRechnung 3.0".
    if (Contains(c, "xrechnung")) {
        std::string text = "XRechnung";
        const auto underscore = c.rfind('_');
        if (underscore != std::string::npos)
            text += " " + c.substr(underscore + 1);
        if (Contains(c, "extension"))
            text += " (Extension)";
        return text;
    }
    if (Contains(c, "peppol"))
        return "Peppol BIS Billing 3.0";
    if (Contains(c, "extended"))
        return "ZUGFeRD EXTENDED";
    // "basicwl" must be tested before "basic", which it contains.
    if (Contains(c, "basicwl"))
        return "ZUGFeRD BASIC WL";
    if (Contains(c, "basic"))
        return "ZUGFeRD BASIC";
    if (Contains(c, "minimum"))
        return "ZUGFeRD MINIMUM";
    if (Contains(c, "en16931"))
        return "EN 16931";
    // Unmatched identifiers are shown in their original case, not the lowercased copy.
    return CustomizationId.empty() ? "unbekannt" : CustomizationId;
}

std::string PartyDisplayName(const TXParty& party)
{
    return party.Name.empty() ? party.TradingName : party.Name;
}

bool AddressIsEmpty(const TXAddress& address)
{
    return address.Line1.empty() && address.Line2.empty() && address.Line3.empty() && address.Zip.empty() &&
           address.City.empty() && address.Country.empty();
}

bool PartyIsEmpty(const TXParty& party)
{
    return party.Name.empty() && party.TradingName.empty() && party.GlobalId.empty() && party.Ids.empty() &&
           AddressIsEmpty(party.Address);
}

TXNoteParts SplitNoteSubject(const std::string& note)
{
    // Exactly three characters between the two "#", and some text after them.
    const size_t second = note.size() > 1 ? note.find('#', 1) : std::string::npos;
    // E.g. "#AAI#Hallo": second is 4, the code "AAI" has three code points, and the text is
    // "Hallo". "#AAI#" with nothing after it, or a two-character code, stays unsplit.
    if (note.empty() || note[0] != '#' || second == std::string::npos || second + 1 == note.size() ||
        Utf8ToCodePoints(note.substr(1, second - 1)).size() != 3)
        return {"", note};
    return {note.substr(1, second - 1), note.substr(second + 1)};
}
