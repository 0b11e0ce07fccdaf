/*
 * Finds the first number in an invoice that is not finite or whose magnitude reaches
 * MaxInvoiceNumber. The order is fixed: document totals first, then document allowances and
 * charges, then each VAT breakdown, then each entry of Lines with its own numbers followed by its
 * allowances and charges. Each value is paired with its business term code, so the message can
 * name it. Once a hit is found, every later check is skipped, so only the first one is reported.
 */
#include "model/NumberRange.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

using TField = std::pair<const char*, double>;

// The value is written in the shortest form std::to_chars produces, for example "BT-112 (1e+70)".
// If the conversion fails, the parentheses stay empty.
std::string Describe(const TField& field)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, field.second);
    return std::string(field.first) + " (" + std::string(buffer, ec == std::errc() ? end : buffer) + ")";
}

bool OutOfRange(double value)
{
    // NaN and both infinities count as out of range. The bound itself is refused: 1e12 fails,
    // while 999999999999.99 passes.
    return !std::isfinite(value) || std::fabs(value) >= MaxInvoiceNumber;
}

std::string FirstOf(std::initializer_list<TField> fields)
{
    for (const TField& field : fields)
        if (OutOfRange(field.second))
            return Describe(field);
    return {};
}

std::string FirstOfAllowCharges(const std::vector<TXAllowCharge>& list, bool lineLevel)
{
    for (const TXAllowCharge& ac : list) {
        // The term codes depend on the level and on the kind. A document-level charge amount is
        // BT-99, while a line-level allowance amount is BT-136.
        const char* amount = lineLevel ? (ac.IsCharge ? "BT-141" : "BT-136") : (ac.IsCharge ? "BT-99" : "BT-92");
        const char* base = lineLevel ? (ac.IsCharge ? "BT-142" : "BT-137") : (ac.IsCharge ? "BT-100" : "BT-93");
        const char* percent = lineLevel ? (ac.IsCharge ? "BT-143" : "BT-138") : (ac.IsCharge ? "BT-101" : "BT-94");
        // The VAT rate term is BT-103 or BT-96 at both levels. Only the amount, base and percent
        // codes change with the level.
        std::string found = FirstOf({{amount, ac.Amount},
                                     {base, ac.BaseAmount},
                                     {percent, ac.Percent},
                                     {ac.IsCharge ? "BT-103" : "BT-96", ac.VatRate}});
        if (!found.empty())
            return found;
    }
    return {};
}

}  // namespace

std::string FirstNumberOutOfRange(const TXInvoice& inv)
{
    std::string found = FirstOf({{"BT-106", inv.LineTotal},
                                 {"BT-107", inv.AllowanceTotal},
                                 {"BT-108", inv.ChargeTotal},
                                 {"BT-109", inv.TaxBasisTotal},
                                 {"BT-110", inv.TaxTotal},
                                 {"BT-111", inv.TaxTotalTaxCurrency},
                                 {"BT-112", inv.GrandTotal},
                                 {"BT-113", inv.Prepaid},
                                 {"BT-114", inv.Rounding},
                                 {"BT-115", inv.DuePayable}});
    if (found.empty())
        found = FirstOfAllowCharges(inv.AllowCharges, false);
    // The loops go on after a hit, but each step first tests found. This keeps the first hit in
    // the fixed order.
    for (const TXVat& vat : inv.Vats)
        if (found.empty())
            found = FirstOf({{"BT-116", vat.Basis}, {"BT-117", vat.Amount}, {"BT-119", vat.Rate}});
    for (const TXLine& line : inv.Lines) {
        if (found.empty())
            found = FirstOf({{"BT-129", line.Quantity},
                             {"BT-131", line.LineTotal},
                             {"BT-146", line.NetPrice},
                             {"BT-147", line.PriceDiscount},
                             {"BT-148", line.GrossPrice},
                             {"BT-149", line.BaseQuantity},
                             {"BT-152", line.VatRate}});
        if (found.empty())
            found = FirstOfAllowCharges(line.AllowCharges, true);
    }
    return found;
}
