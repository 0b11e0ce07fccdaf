/*
 * Builds the German labels for VAT breakdown rows and for document-level allowances and charges,
 * formatting numbers with GermanPercent and GermanAmount. AllowChargeLabel appends its VAT part
 * through VatPart and leaves out a percentage that ReasonStatesPercent already finds in the
 * reason.
 */
#include "render/TotalsLabels.h"

#include "base/AsciiText.h"
#include "model/CodeLists.h"
#include "base/GermanFormat.h"
#include "render/RenderText.h"

namespace {

std::string WithoutBlanks(const std::string& text)
{
    std::string result;
    for (char c : text)
        if (c != ' ')
            result += c;
    return result;
}

bool IsDigitOrComma(char c)
{
    // The dot counts too, so a match that follows any part of a number is rejected.
    return (c >= '0' && c <= '9') || c == ',' || c == '.';
}

// True when the reason already spells the percentage, as in "Rahmenvertragsrabatt 3 %".
bool ReasonStatesPercent(const std::string& reason, double percent)
{
    const std::string text = WithoutBlanks(reason);
    const std::string wanted = WithoutBlanks(GermanPercent(percent));
    // Blanks are dropped on both sides so "3%" and "3 %" compare equal; with wanted "3%", the text
    // "Rabatt13%" matches at index 7 after '1', which is rejected, and the search moves on from at
    // + 1.
    for (size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + 1))
        if (at == 0 || !IsDigitOrComma(text[at - 1]))
            return true;
    return false;
}

std::string VatPart(const std::string& category, bool hasRate, double rate)
{
    const std::string rateText = hasRate && category != "O" ? GermanPercent(rate) : "";
    // The standard category, or a rate without any category, prints as "USt. " and the rate; with
    // no rate the VAT part is left out entirely.
    if (category == "S" || (category.empty() && hasRate))
        return rateText.empty() ? "" : "USt. " + rateText;
    return JoinNonEmpty({VatCategoryLabel(category), rateText}, " ");
}

}  // namespace

std::string VatCategoryLabel(const std::string& category)
{
    std::string name = VatCategoryName(category);
    if (!name.empty())
        name[0] = AsciiUpper(name[0]);
    return name;
}

std::string VatRowLabel(const TXVat& vat)
{
    const std::string rate = vat.HasRate && vat.Category != "O" ? GermanPercent(vat.Rate) : "";
    return JoinNonEmpty({VatCategoryLabel(vat.Category), rate, "auf " + GermanAmount(vat.Basis)}, " ");
}

std::string AllowChargeLabel(const TXAllowCharge& ac)
{
    const std::string reason = AllowChargeReason(ac);
    std::string label = (ac.IsCharge ? "zzgl. " : "abzgl. ") + reason;
    if (ac.HasPercent && !ReasonStatesPercent(reason, ac.Percent))
        label += " " + GermanPercent(ac.Percent);
    if (ac.HasBase)
        label += " von " + GermanAmount(ac.BaseAmount);
    const std::string vat = VatPart(ac.VatCategory, ac.HasVatRate, ac.VatRate);
    if (!vat.empty())
        label += " (" + vat + ")";
    return label;
}
