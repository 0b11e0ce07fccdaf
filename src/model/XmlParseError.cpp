/*
 * Builds German parse-error messages with a line and column for the loader. DescribeXmlParseError
 * pairs the parser's status text with a position that PositionOf recovers by walking the raw bytes
 * in the encoding the parser detected, because the parser's offset counts bytes of its own UTF-8
 * conversion. DescribeInvalidUtf8 scans a UTF-8 document itself and reports the first bad sequence
 * in the same position format, or returns the empty string when it finds none.
 */
#include "model/XmlParseError.h"

#include <cstdint>
#include <string_view>

namespace {

// Maps each parser status to a German sentence; any status not listed here, success included,
// falls to the generic text.
const char* StatusText(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_out_of_memory:
        return "Nicht genug Arbeitsspeicher zum Lesen der Datei";
    case pugi::status_unrecognized_tag:
        return "Unbekanntes Konstrukt nach \"<\"";
    case pugi::status_bad_pi:
        return "Fehlerhafte XML-Deklaration oder Verarbeitungsanweisung";
    case pugi::status_bad_comment:
        return "Fehlerhafter oder nicht abgeschlossener Kommentar";
    case pugi::status_bad_cdata:
        return "Fehlerhafter oder nicht abgeschlossener CDATA-Abschnitt";
    case pugi::status_bad_doctype:
        return "Fehlerhafte Dokumenttyp-Deklaration (DOCTYPE)";
    case pugi::status_bad_pcdata:
        return "Fehlerhafter Textinhalt";
    case pugi::status_bad_start_element:
        return "Fehlerhaftes Start-Tag";
    case pugi::status_bad_attribute:
        return "Fehlerhaftes Attribut (Name, Gleichheitszeichen oder Anführungszeichen fehlen)";
    case pugi::status_bad_end_element:
        return "Fehlerhaftes End-Tag";
    case pugi::status_end_element_mismatch:
        return "End-Tag passt nicht zum offenen Start-Tag, oder ein Element ist nicht geschlossen";
    case pugi::status_no_document_element:
        return "Das Dokument enthält kein Element";
    default:
        return "Unbekannter Fehler beim Lesen der XML-Daten";
    }
}

struct TTextPosition {
    long long Line = 1;
    long long Column = 1;
};

// Steps through the raw bytes character by character in the document's encoding until `utf8Offset`
// bytes of UTF-8 text have passed: the parser reports its position in the UTF-8 text it converted the
// document to, while a person counts lines and characters in the file.
TTextPosition PositionOf(const TBytes& raw, pugi::xml_encoding encoding, std::ptrdiff_t utf8Offset)
{
    TTextPosition position;
    std::size_t i = 0;
    std::ptrdiff_t passed = 0;
    bool afterCr = false;
    // Reads one 16-bit code unit at `at` in the document's byte order; callers check first that
    // two bytes are there.
    auto unit16 = [&](std::size_t at) -> std::uint32_t {
        return encoding == pugi::encoding_utf16_le ? raw[at] | (raw[at + 1] << 8) : (raw[at] << 8) | raw[at + 1];
    };
    // Each pass decodes one character, converts its width to UTF-8 bytes and advances the line or
    // column. The walk stops once `passed` reaches the offset, giving the position of the
    // character that starts there, or the position at the end when the raw bytes run out first.
    while (i < raw.size() && passed < utf8Offset) {
        std::uint32_t cp = 0;
        std::size_t width = 1;
        switch (encoding) {
        case pugi::encoding_latin1:
            cp = raw[i];
            break;
        case pugi::encoding_utf16_le:
        case pugi::encoding_utf16_be:
            if (i + 1 >= raw.size())
                return position;
            cp = unit16(i);
            width = 2;
            // A high surrogate followed by two more bytes is combined with the next unit into one
            // code point taking 4 raw bytes, which is also 4 UTF-8 bytes.
            if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < raw.size()) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (unit16(i + 2) - 0xDC00);
                width = 4;
            }
            break;
        case pugi::encoding_utf32_le:
        case pugi::encoding_utf32_be:
            if (i + 3 >= raw.size())
                return position;
            cp = encoding == pugi::encoding_utf32_le
                     ? raw[i] | (raw[i + 1] << 8) | (raw[i + 2] << 16) | (std::uint32_t(raw[i + 3]) << 24)
                     : (std::uint32_t(raw[i]) << 24) | (raw[i + 1] << 16) | (raw[i + 2] << 8) | raw[i + 3];
            width = 4;
            break;
        // For UTF-8 or an undetected encoding only the lead byte is inspected; its width is taken
        // as it stands, and a non-ASCII lead yields 0x80, which is enough to count it as one
        // column.
        default: {
            const std::uint8_t lead = raw[i];
            width = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            cp = lead < 0x80 ? lead : 0x80;
            // A UTF-8 byte order mark at the very start is recognised so that it is passed without
            // moving the column.
            if (i == 0 && raw.size() >= 3 && raw[0] == 0xEF && raw[1] == 0xBB && raw[2] == 0xBF)
                cp = 0xFEFF;
            break;
        }
        }
        // For UTF-8 the raw width already is the UTF-8 width; for other encodings it follows from
        // the code point, e.g. Latin-1 0xE9 is one raw byte but two UTF-8 bytes.
        const std::size_t utf8Width = encoding == pugi::encoding_utf8 || encoding == pugi::encoding_auto
                                          ? width
                                          : (cp < 0x80      ? 1
                                             : cp < 0x800   ? 2
                                             : cp < 0x10000 ? 3
                                                            : 4);
        // The byte order mark is not part of what a person sees in the first line.
        const bool bom = i == 0 && cp == 0xFEFF;
        if (cp == '\n') {
            if (!afterCr)
                ++position.Line;
            position.Column = 1;
        } else if (cp == '\r') {
            ++position.Line;
            position.Column = 1;
        } else if (!bom) {
            ++position.Column;
        }
        afterCr = cp == '\r';
        passed += static_cast<std::ptrdiff_t>(utf8Width);
        i += width;
    }
    return position;
}

std::string Where(TTextPosition position)
{
    // E.g. " (Zeile 3, Spalte 7)", appended directly to the message sentence.
    return " (Zeile " + std::to_string(position.Line) + ", Spalte " + std::to_string(position.Column) + ")";
}

}  // namespace

// PositionOf turns the parser's offset, counted in UTF-8 bytes of the converted text, into a line
// and column of the raw file.
std::string DescribeXmlParseError(const pugi::xml_parse_result& result, const TBytes& raw)
{
    return StatusText(result.status) + Where(PositionOf(raw, result.encoding, result.offset));
}

std::string DescribeInvalidUtf8(const TBytes& raw)
{
    std::size_t i = 0;
    while (i < raw.size()) {
        const std::uint8_t lead = raw[i];
        std::size_t length = 0;
        std::uint32_t cp = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Leads C0, C1 and F5 to FF, and continuation bytes met without a lead, leave length 0 and
        // so count as invalid.
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2, cp = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3, cp = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4, cp = lead & 0x07;
        // A sequence cut off by the end of the data is invalid as well.
        bool valid = length != 0 && i + length <= raw.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (raw[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (raw[i + k] & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and values beyond U+10FFFF are not UTF-8 either.
        if (valid && ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                      (length == 4 && (cp < 0x10000 || cp > 0x10FFFF))))
            valid = false;
        // Every byte before i was valid UTF-8, so i is also the UTF-8 offset PositionOf expects,
        // and the column it reports counts characters rather than bytes.
        if (!valid)
            return "Ungültige UTF-8-Bytefolge" +
                   Where(PositionOf(raw, pugi::encoding_utf8, static_cast<std::ptrdiff_t>(i)));
        i += length;
    }
    return {};
}
