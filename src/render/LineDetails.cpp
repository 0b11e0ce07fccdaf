/*
 * Builds the detail strings shown under one invoice line, in a fixed order: identifiers, period,
 * references, attributes, classification codes, price basis with gross price or discount,
 * allowances and charges, information status, and note. Related fields are joined on one entry
 * with a wide dot, and a group whose fields are all empty adds no entry. A line with none of these
 * fields yields an empty vector.
 */
#include "render/LineDetails.h"

#include "model/CodeLists.h"
#include "base/GermanFormat.h"
#include "render/PartyTexts.h"
#include "render/RenderText.h"

namespace {

// An amount with its sign always written, so a charge and an allowance read apart at a glance.
std::string SignedAmount(double value)
{
    // Only positive values gain a "+"; zero and negative values are written as GermanAmount gives
    // them.
    return value > 0 ? "+" + GermanAmount(value) : GermanAmount(value);
}

}  // namespace

std::vector<std::string> LineDetails(const TXLine& line)
{
    const char* const wideDot = "  \u00B7  ";
    std::vector<std::string> details;

    std::string stdItem;
    if (!line.StdItemId.empty())
        stdItem = (line.StdItemScheme == "0160" ? "GTIN " : "Kennung ") + line.StdItemId;
    const std::string ids = JoinNonEmpty({line.SellerItemId.empty() ? "" : "Art.-Nr. " + line.SellerItemId,
                                          line.BuyerItemId.empty() ? "" : "Ihre Art.-Nr. " + line.BuyerItemId, stdItem},
                                         wideDot);
    if (!ids.empty())
        details.push_back(ids);

    // A period shows when either end is set; the unset end is still passed through GermanDate as
    // 0.
    if (line.PeriodStart != 0 || line.PeriodEnd != 0)
        details.push_back("Zeitraum " + GermanDate(line.PeriodStart) + " \u2013 " + GermanDate(line.PeriodEnd));

    const std::string refs =
        JoinNonEmpty({line.OrderLineRef.empty() ? "" : "Bestellposition " + line.OrderLineRef,
                      line.ObjectId.empty() ? "" : "Objekt " + line.ObjectId,
                      line.AccountingRef.empty() ? "" : "Kontierung " + line.AccountingRef,
                      line.OriginCountry.empty() ? "" : "Herkunft " + CountryName(line.OriginCountry)},
                     wideDot);
    if (!refs.empty())
        details.push_back(refs);

    for (const TXAttribute& attribute : line.Attributes)
        details.push_back(attribute.Name + ": " + attribute.Value);
    for (const TXAttribute& code : line.ClassCodes)
        details.push_back("Klassifikation " + code.Name + ": " + code.Value);

    // A discount is shown also without a gross price, and a gross price equal to the net price
    // still shows beside a discount, so that the source's values stand as given.
    const bool hasDiscount = line.HasPriceDiscount && line.PriceDiscount != 0;
    // Gross 10 with net 10 and no discount adds nothing. Gross 12 with net 10 adds "Bruttopreis
    // …". A discount of 2 without a gross price adds "Nachlass …". Each case is followed by the
    // price basis text.
    if ((line.HasGross && line.GrossPrice != line.NetPrice) || hasDiscount) {
        const std::string price =
            JoinNonEmpty({line.HasGross ? "Bruttopreis " + GermanPrice(line.GrossPrice) : std::string(),
                          hasDiscount ? "Nachlass " + GermanPrice(line.PriceDiscount) : std::string()},
                         ", ");
        details.push_back(price + " " + PriceBasisText(line));
    }

    for (const TXAllowCharge& ac : line.AllowCharges) {
        std::string entry = (ac.IsCharge ? "zzgl. " : "abzgl. ") + AllowChargeReason(ac);
        if (ac.HasPercent)
            entry += " " + GermanPercent(ac.Percent);
        if (ac.HasBase)
            entry += " von " + GermanAmount(ac.BaseAmount);
        // The allowance amount is negated, so an allowance of 5 is written without "+", while a
        // charge of 5 is written with it.
        entry += ": " + SignedAmount(ac.IsCharge ? ac.Amount : -ac.Amount);
        details.push_back(entry);
    }

    // Only the exact status code "INFORMATION" marks the line as outside the total.
    if (line.StatusCode == "INFORMATION")
        details.push_back("nur zur Information, nicht im Gesamtbetrag");
    // The note is shown after StripNoteCode; an empty note adds nothing.
    if (!line.Note.empty())
        details.push_back(StripNoteCode(line.Note));
    return details;
}
