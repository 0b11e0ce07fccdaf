/*
 * Implements the text helpers declared in RenderText.h. All of them are plain string functions
 * with no drawing state, except ShortenToWidth, which measures only through the callback it is
 * given.
 */
#include "render/RenderText.h"

#include "base/AsciiText.h"
#include "model/CodeLists.h"
#include "base/GermanFormat.h"
#include "base/Utf8Text.h"

std::string JoinNonEmpty(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string joined;
    for (const std::string& part : parts) {
        const std::string trimmed = TrimText(part);
        if (trimmed.empty())
            continue;
        if (!joined.empty())
            joined += separator;
        joined += trimmed;
    }
    return joined;
}

std::string ZipCity(const TXAddress& address)
{
    return TrimText(address.Zip + " " + address.City);
}

std::vector<std::string> NonEmptyTrimmed(const std::vector<std::string>& parts)
{
    std::vector<std::string> result;
    for (const std::string& part : parts) {
        std::string trimmed = TrimText(part);
        if (!trimmed.empty())
            result.push_back(std::move(trimmed));
    }
    return result;
}

std::string FacturXLevel(const std::string& customizationId)
{
    const std::string id = AsciiLowerText(customizationId);
    const auto has = [&id](const char* text) { return id.find(text) != std::string::npos; };
    // The checks run in this order because "basicwl" contains "basic". An identifier matching none
    // of the checks is taken as EN 16931.
    if (has("xrechnung"))
        return "XRECHNUNG";
    if (has("extended"))
        return "EXTENDED";
    if (has("basicwl"))
        return "BASIC WL";
    if (has("basic"))
        return "BASIC";
    if (has("minimum"))
        return "MINIMUM";
    return "EN 16931";
}

std::string StripNoteCode(const std::string& note)
{
    const TXNoteParts parts = SplitNoteSubject(note);
    // A note without a subject code comes back exactly as given, untrimmed.
    return parts.SubjectCode.empty() ? note : TrimText(parts.Text);
}

std::string FormatIban(const std::string& iban)
{
    std::string compact;
    // Only ASCII blanks are removed; tabs and other whitespace stay.
    for (char c : iban)
        if (c != ' ')
            compact += c;
    const size_t length = Utf8Length(compact);
    std::string grouped;
    // Steps count characters, not bytes, so a multibyte character is never split. Example:
    // "DE89370400440532013000" becomes "DE89 3704 0044 0532 0130 00".
    for (size_t i = 0; i < length; i += 4) {
        if (!grouped.empty())
            grouped += ' ';
        grouped += Utf8Left(Utf8Mid(compact, i), 4);
    }
    return grouped;
}

std::string AttachmentSizeText(std::size_t bytes)
{
    // Up to 1023 bytes the size stays in bytes; from 1024 on, it is divided by 1024 and formatted
    // as a German number.
    if (bytes <= 1023)
        return std::to_string(bytes) + " Byte";
    return FormatGermanNumber(static_cast<double>(bytes) / 1024.0, {0, 0, true}) + " KB";
}

std::string FirstWord(const std::string& text)
{
    // With no blank, find returns npos and substr keeps the whole text; a leading blank gives an
    // empty word.
    return text.substr(0, text.find(' '));
}

std::string ShortenToWidth(const std::string& label, double maxWidth,
                           const std::function<double(const std::string&)>& width)
{
    std::vector<size_t> charStarts;
    // Records the byte offset of each UTF-8 lead byte, so counts and cuts are in whole characters.
    for (size_t i = 0; i < label.size(); ++i)
        if ((static_cast<unsigned char>(label[i]) & 0xC0) != 0x80)
            charStarts.push_back(i);
    const size_t length = charStarts.size();
    if (length <= 4 || width(label) <= maxWidth)
        return label;
    // The widest prefix of kept characters, between 3 and length - 2, whose shortened form
    // fits; a prefix is never narrower than a shorter one, so the search halves the range
    // each round instead of dropping one character at a time.
    const auto shortenedTo = [&](size_t kept) { return label.substr(0, charStarts[kept]) + "\u2026"; };
    // Invariant: fits is a kept count taken to fit (3 is assumed without measuring) and tooWide
    // one taken not to fit. Example: length 10 starts at 3 and 9 and probes 6 first. Even if three
    // characters are too wide, the result keeps three plus "…".
    size_t fits = 3;
    size_t tooWide = length - 1;
    while (tooWide - fits > 1) {
        const size_t middle = fits + (tooWide - fits) / 2;
        if (width(shortenedTo(middle)) <= maxWidth)
            fits = middle;
        else
            tooWide = middle;
    }
    return shortenedTo(fits);
}

std::string AllowChargeReason(const TXAllowCharge& ac)
{
    // A stated reason wins over the code's name, which wins over the generic word.
    if (!ac.Reason.empty())
        return ac.Reason;
    const std::string name = AllowanceReasonName(ac.ReasonCode, ac.IsCharge);
    if (!name.empty())
        return name;
    return ac.IsCharge ? "Zuschlag" : "Nachlass";
}
