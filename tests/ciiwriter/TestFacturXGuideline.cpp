// The guideline identifier that the embedded XML declares must name the Factur-X level the PDF
// declares; a CII source is changed in that identifier only, and only when it must be.
#include <gtest/gtest.h>

#include <string>

#include "ciiwriter/FacturXGuideline.h"

namespace {

const char* const kComfort = "urn:ferd:CrossIndustryDocument:invoice:1p0:comfort";

TEST(FacturXGuideline, OnlyTheZugferdOneComfortIdentifierIsReplaced)
{
    const std::pair<std::string, std::string> cases[] = {
        {kComfort, "urn:cen.eu:en16931:2017"},
        {"URN:FERD:CROSSINDUSTRYDOCUMENT:INVOICE:1P0:COMFORT", "urn:cen.eu:en16931:2017"},
        // ZUGFeRD 1 basic and extended already name a Factur-X level.
        {"urn:ferd:CrossIndustryDocument:invoice:1p0:basic", "urn:ferd:CrossIndustryDocument:invoice:1p0:basic"},
        {"urn:ferd:CrossIndustryDocument:invoice:1p0:extended", "urn:ferd:CrossIndustryDocument:invoice:1p0:extended"},
        {"urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0",
         "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0"},
        {"urn:example:comfort", "urn:example:comfort"},
        {"", ""},
    };
    for (const auto& [id, expected] : cases)
        EXPECT_EQ(FacturXGuideline(id), expected) << id;
}

TXInvoice CiiSource(const std::string& customizationId, const std::string& xml)
{
    TXInvoice invoice;
    invoice.Syntax = TXSyntax::sxCII;
    invoice.CustomizationId = customizationId;
    invoice.RawXml.assign(xml.begin(), xml.end());
    return invoice;
}

std::string Embedded(const TXInvoice& invoice)
{
    const TBytes bytes = EmbeddedCiiSource(invoice);
    return std::string(bytes.begin(), bytes.end());
}

TEST(FacturXGuideline, EmbeddedSourceChangesTheGuidelineTextAndNothingElse)
{
    // The same identifier in a note before the context must stay as it is.
    const std::string xml = std::string("<?xml version=\"1.0\"?>\r\n<!-- ") + kComfort +
                            " -->\r\n<r><c><g>\r\n <ram:ID> " + kComfort +
                            " </ram:ID></g></c>"
                            "<GuidelineSpecifiedDocumentContextParameter><ID>" +
                            kComfort +
                            "</ID>"
                            "</GuidelineSpecifiedDocumentContextParameter><n>" +
                            kComfort + "</n></r>";
    const std::string expected = std::string("<?xml version=\"1.0\"?>\r\n<!-- ") + kComfort +
                                 " -->\r\n<r><c><g>\r\n <ram:ID> " + kComfort +
                                 " </ram:ID></g></c>"
                                 "<GuidelineSpecifiedDocumentContextParameter><ID>urn:cen.eu:en16931:2017</ID>"
                                 "</GuidelineSpecifiedDocumentContextParameter><n>" +
                                 kComfort + "</n></r>";
    EXPECT_EQ(Embedded(CiiSource(kComfort, xml)), expected);
}

TEST(FacturXGuideline, EmbeddedSourceStaysByteForByteOtherwise)
{
    const std::string xrechnung = "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
    const std::string plain = "<GuidelineSpecifiedDocumentContextParameter><ID>" + xrechnung + "</ID>";
    EXPECT_EQ(Embedded(CiiSource(xrechnung, plain)), plain);
    // The identifier is not there as plain bytes (written with a character reference): the
    // source is embedded unchanged rather than guessed at.
    const std::string escaped =
        "<GuidelineSpecifiedDocumentContextParameter><ID>urn:ferd&#x3A;"
        "CrossIndustryDocument:invoice:1p0:comfort</ID>";
    EXPECT_EQ(Embedded(CiiSource(kComfort, escaped)), escaped);
    EXPECT_EQ(Embedded(CiiSource(kComfort, "")), "");
}

}  // namespace
