/*
 * Turns payment-terms text into German lines. PaymentTermsText splits the terms at line feeds and
 * sends only lines containing #SKONTO# or #VERZUG# to ReadLine. ReadLine separates free text from
 * the codes and passes each code's fields to ReadTerm, then has TermSentence phrase the result
 * with the date and amounts from the context. If any code on a line cannot be read, that whole
 * line comes back unchanged.
 */
#include "render/PaymentTermsText.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "base/AsciiText.h"
#include "base/GermanFormat.h"

namespace {

struct TDiscountTerm {
    bool LateFee = false;  // #VERZUG# rather than #SKONTO#
    int Days = 0;
    double Percent = 0;
    // Absent means the discount is taken on the context's amount due.
    std::optional<double> Base;
};

// The convention writes numbers with a decimal point and no grouping; anything else is unreadable.
std::optional<double> ConventionNumber(const std::string& text)
{
    // The character check rejects commas, spaces, exponents and signs like "+" before from_chars
    // sees the text.
    if (text.empty() || text.find_first_not_of("-0123456789.") != std::string::npos)
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects text that is only partly a number, such as "1.2.3" or "5-1".
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Reads "TAGE=n#PROZENT=p#[BASISBETRAG=b#]" from `from` on; TAGE and PROZENT are required.
std::optional<TDiscountTerm> ReadTerm(const std::string& line, size_t& from, bool lateFee)
{
    TDiscountTerm term;
    term.LateFee = lateFee;
    bool hasDays = false;
    bool hasPercent = false;
    while (from < line.size()) {
        const size_t equals = line.find('=', from);
        const size_t hash = line.find('#', from);
        // The loop stops at the first piece with no '=' before its '#', leaving `from` there so
        // ReadLine reads the rest as free text.
        if (equals == std::string::npos || hash == std::string::npos || equals > hash)
            break;
        const std::string key = line.substr(from, equals - from);
        const std::optional<double> value = ConventionNumber(line.substr(equals + 1, hash - equals - 1));
        if (!value)
            return std::nullopt;
        // TAGE must be a whole number from 0 to 36500, and PROZENT must not be negative; a value
        // outside these falls through to the final else and fails the whole term. A repeated key
        // keeps its last value.
        if (key == "TAGE" && *value >= 0 && *value <= 36500 && std::floor(*value) == *value) {
            term.Days = static_cast<int>(*value);
            hasDays = true;
        } else if (key == "PROZENT" && *value >= 0) {
            term.Percent = *value;
            hasPercent = true;
        } else if (key == "BASISBETRAG") {
            term.Base = *value;
        } else {
            return std::nullopt;
        }
        from = hash + 1;
    }
    if (!hasDays || !hasPercent)
        return std::nullopt;
    return term;
}

double RoundCents(double value)
{
    // The tiny nudge away from zero makes halves round outward despite binary error: 1.005 times
    // 100 gives 100.4999…, and the nudge lifts it to 100.5, which rounds to 1.01.
    return std::round(value * 100 + std::copysign(1e-7, value)) / 100;
}

std::string Money(double value, const std::string& currency)
{
    return currency.empty() ? GermanAmount(value) : GermanAmount(value) + " " + currency;
}

std::string TermSentence(const TDiscountTerm& term, const TPaymentTermsContext& context)
{
    // The sentence names a date only when the invoice has one; otherwise it names the day count.
    const std::string date = context.BaseDate != 0 ? GermanDate(context.BaseDate + term.Days) : "";
    const std::string base = term.Base ? " auf " + Money(*term.Base, context.Currency) : "";
    if (term.LateFee) {
        const std::string when =
            date.empty() ? "nach mehr als " + std::to_string(term.Days) + " Tagen" : "nach dem " + date;
        return GermanPercent(term.Percent) + " Verzugszinsen" + base + " bei Zahlung " + when;
    }
    const std::string when = date.empty() ? "innerhalb von " + std::to_string(term.Days) + " Tagen" : "bis " + date;
    // A plain 0 % term with no base is a due-date statement, not a discount.
    if (term.Percent == 0 && !term.Base)
        return "Ohne Abzug zahlbar " + when + ": " + Money(context.AmountDue, context.Currency);
    // The discount is computed on the base when one is given, but always subtracted from the
    // amount due. For example, 119.00 at 2 % gives 2.38 off and 116.62 to pay.
    const double discount = RoundCents(term.Base.value_or(context.AmountDue) * term.Percent / 100);
    return GermanPercent(term.Percent) + " Skonto" + base + " bei Zahlung " + when + ": " +
           Money(discount, context.Currency) + ", zu zahlen " + Money(context.AmountDue - discount, context.Currency);
}

// The pieces of one line: free text and term sentences, in order; nothing when a code is unreadable.
std::optional<std::vector<std::string>> ReadLine(const std::string& line, const TPaymentTermsContext& context)
{
    static const std::string kDiscount = "#SKONTO#";
    static const std::string kLateFee = "#VERZUG#";
    std::vector<std::string> pieces;
    size_t from = 0;
    while (from < line.size()) {
        const size_t discount = line.find(kDiscount, from);
        const size_t lateFee = line.find(kLateFee, from);
        // npos is the largest size_t, so a marker that does not occur never wins the minimum.
        const size_t code = std::min(discount, lateFee);
        const std::string text = TrimText(line.substr(from, code == std::string::npos ? code : code - from));
        if (!text.empty())
            pieces.push_back(text);
        if (code == std::string::npos)
            break;
        // Both markers are eight characters long, so skipping kDiscount's length also skips
        // #VERZUG#.
        from = code + kDiscount.size();
        // When both finds are npos the loop has already stopped, so this compare only decides
        // which marker came first.
        const std::optional<TDiscountTerm> term = ReadTerm(line, from, code == lateFee);
        if (!term)
            return std::nullopt;
        pieces.push_back(TermSentence(*term, context));
    }
    return pieces;
}

}  // namespace

std::string PaymentTermsText(const std::string& terms, const TPaymentTermsContext& context)
{
    std::string result;
    size_t start = 0;
    // The `<=` bound also handles the empty piece after a final line feed. Empty terms likewise
    // yield one empty line.
    while (start <= terms.size()) {
        size_t end = terms.find('\n', start);
        if (end == std::string::npos)
            end = terms.size();
        std::string line = terms.substr(start, end - start);
        // CRLF input loses its carriage return before the codes are looked for.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> pieces{line};
        // An unreadable line is kept exactly as written rather than half translated.
        if (line.find("#SKONTO#") != std::string::npos || line.find("#VERZUG#") != std::string::npos)
            pieces = ReadLine(line, context).value_or(std::vector<std::string>{line});
        for (const std::string& piece : pieces) {
            // A blank line in the middle survives as an empty piece after a line feed, while
            // leading blank lines add nothing.
            if (!result.empty())
                result += '\n';
            result += piece;
        }
        start = end + 1;
    }
    // Trailing line feeds left by blank final lines are removed.
    while (!result.empty() && result.back() == '\n')
        result.pop_back();
    return result;
}
