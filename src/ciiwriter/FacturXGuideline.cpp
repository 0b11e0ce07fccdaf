/*
 * Replaces the ZUGFeRD 1 "comfort" guideline identifier with the EN 16931 identifier, both as a
 * string and inside the raw CII bytes that get embedded. EmbeddedCiiSource asks FacturXGuideline
 * first. Only when the identifier changes does it search the source bytes after the guideline
 * element and splice in the new text; in every other case the source is returned unchanged.
 */
#include "ciiwriter/FacturXGuideline.h"

#include <string_view>

#include "base/AsciiText.h"

namespace {

const char* const kEn16931Guideline = "urn:cen.eu:en16931:2017";

// The offset of the first occurrence of `id` after the guideline element's name, or npos when
// the source does not hold it as plain bytes (another encoding, escaped text).
std::size_t FindGuidelineId(const TBytes& source, const std::string& id)
{
    const std::string_view text(reinterpret_cast<const char*>(source.data()), source.size());
    const std::size_t element = text.find("GuidelineSpecifiedDocumentContextParameter");
    if (element == std::string_view::npos)
        return std::string_view::npos;
    return text.find(id, element);
}

}  // namespace

std::string FacturXGuideline(const std::string& customizationId)
{
    // The test runs on a trimmed, lower-case copy, so " URN:FERD:CII:1P0:COMFORT " maps to
    // "urn:cen.eu:en16931:2017". Any identifier that does not map is returned exactly as passed,
    // blanks included.
    const std::string id = AsciiLowerText(TrimText(customizationId));
    if (id.rfind("urn:ferd:", 0) == 0 && id.find(":comfort") != std::string::npos)
        return kEn16931Guideline;
    return customizationId;
}

TBytes EmbeddedCiiSource(const TXInvoice& invoice)
{
    const std::string guideline = FacturXGuideline(invoice.CustomizationId);
    // Equal strings mean FacturXGuideline kept the identifier, so there is nothing to replace.
    if (guideline == invoice.CustomizationId)
        return invoice.RawXml;
    // The search uses the identifier exactly as the model holds it, not the trimmed form. If it is
    // not found, the source is embedded as it is.
    const std::size_t at = FindGuidelineId(invoice.RawXml, invoice.CustomizationId);
    if (at == std::string::npos)
        return invoice.RawXml;
    TBytes result;
    result.reserve(invoice.RawXml.size() + guideline.size());
    // The copy is the bytes before the match, then the new identifier, then everything after the
    // old identifier's length.
    result.insert(result.end(), invoice.RawXml.begin(), invoice.RawXml.begin() + static_cast<std::ptrdiff_t>(at));
    result.insert(result.end(), guideline.begin(), guideline.end());
    result.insert(result.end(),
                  invoice.RawXml.begin() + static_cast<std::ptrdiff_t>(at + invoice.CustomizationId.size()),
                  invoice.RawXml.end());
    return result;
}
