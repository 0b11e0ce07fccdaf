/*
 * Formats a conversion result either as a " | "-separated terminal line or as a single JSON
 * object. Both paths normalise text through the UTF-8 code-point conversion: the line form turns
 * control characters into blanks, and the JSON form escapes them.
 */
#include "cli/ResultOutput.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "base/Utf8.h"
#include "base/GermanFormat.h"

namespace {

// Left-pads with zeros up to width, so (7, 2) gives "07"; longer numbers are kept whole.
std::string Digits(int value, int width)
{
    std::string s = std::to_string(value);
    return s.size() < static_cast<size_t>(width) ? std::string(width - s.size(), '0') + s : s;
}

std::string IsoDate(TDateTime date)
{
    const TCivilDate d = DecodeDate(date);
    return Digits(d.Year, 4) + "-" + Digits(d.Month, 2) + "-" + Digits(d.Day, 2);
}

std::string FileNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// JSON must be valid UTF-8; a file name with other bytes gets U+FFFD in their place.
std::string JsonString(const std::string& text)
{
    // The round trip through code points replaces malformed UTF-8 before escaping. The loop then
    // treats the result byte by byte.
    const std::string s = CodePointsToUtf8(Utf8ToCodePoints(text));
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string JsonNumber(double v)
{
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(v))
        return "null";
    char buf[64];
    // to_chars without a precision yields the shortest text that reads back to the same double,
    // for example 12.5 gives "12.5".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "null";
}

}  // namespace

std::string PrintableText(const std::string& s)
{
    std::u32string text = Utf8ToCodePoints(s);
    // C0 controls, DEL and C1 controls (0x80 to 0x9F) are replaced by blanks.
    for (char32_t& c : text)
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F))
            c = U' ';
    return CodePointsToUtf8(text);
}

std::string ResultLine(const TConvertResult& r)
{
    // Without an invoice number, the amount column stays empty.
    const std::string amount = r.Number.empty() ? "" : GermanAmount(r.Amount) + " " + r.Currency;
    const std::string format =
        r.Ok ? r.Profile + " (" + (r.Syntax.rfind("UBL", 0) == 0 ? "UBL" : "CII") + ")" : FileNameOf(r.Source);
    const std::string sep = " | ";
    std::string line = (r.Ok ? "\u2713  OK" : "\u2717  Fehler") + sep + r.Seller + sep + r.Number + sep +
                       GermanDate(r.IssueDate) + sep + amount + sep + format + sep + (r.Ok ? r.Target : r.Message);
    for (const std::string& warning : r.Warnings)
        line += sep + "Hinweis: " + warning;
    // The whole line, warnings included, is cleaned so that no invoice text can break it across
    // terminal lines.
    return PrintableText(line);
}

std::string ResultJson(const TConvertResult& r)
{
    std::string j = "{";
    auto field = [&j](const char* name, const std::string& value) {
        // A comma goes before every field except the first, because j holds only "{" until then.
        if (j.size() > 1)
            j += ",";
        j += "\"";
        j += name;
        j += "\":";
        j += value;
    };
    field("ok", r.Ok ? "true" : "false");
    field("source", JsonString(r.Source));
    field("target", JsonString(r.Target));
    field("message", JsonString(r.Message));
    field("number", JsonString(r.Number));
    field("seller", JsonString(r.Seller));
    field("buyer", JsonString(r.Buyer));
    field("docType", JsonString(r.DocType));
    field("profile", JsonString(r.Profile));
    field("syntax", JsonString(r.Syntax));
    field("currency", JsonString(r.Currency));
    // A date of 0 is taken as no date and written as null.
    field("issueDate", r.IssueDate == 0 ? "null" : JsonString(IsoDate(r.IssueDate)));
    field("amount", JsonNumber(r.Amount));
    std::string warnings = "[";
    for (const std::string& warning : r.Warnings)
        warnings += (warnings.size() > 1 ? "," : "") + JsonString(warning);
    field("warnings", warnings + "]");
    return j + "}";
}
