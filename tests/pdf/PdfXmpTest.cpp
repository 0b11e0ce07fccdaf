// The XMP packet: byte for byte against a reviewed golden file, and well-formed for any field value.
#include "GoldenFile.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfXmp.h"

#include "PdfTestFiles.h"
#include "RunProcess.h"
#include "SharedPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// Builds the packet with a fixed metadata date, so the output depends only on the document's
// fields.
std::string Packet(const TPdfDocument& doc)
{
    const TBytes bytes = BuildXmp(doc, "2025-03-01T14:30:00+01:00");
    return std::string(bytes.begin(), bytes.end());
}

// The title holds markup characters, so the golden file also pins down how they are escaped.
TEST(BuildXmp, MatchesTheGoldenPacketWithFacturX)
{
    TPdfDocument doc;
    doc.Title = "Ä & <B>";
    doc.Author = "Muster GmbH";
    doc.Subject = "Rechnung 4711";
    doc.Keywords = "Rechnung, ZUGFeRD";
    doc.Creator = "Vellumo";
    doc.Producer = "Vellumo PDF";
    doc.FacturX = true;
    ExpectMatchesGolden(Packet(doc), "pdf", "xmp-facturx.xml");
}

TEST(BuildXmp, LeavesTheExtensionSchemaOutWithoutFacturX)
{
    TPdfDocument doc;
    doc.Creator.clear();
    doc.Producer.clear();
    const std::string packet = Packet(doc);
    // Cleared or unset fields still produce their elements, left empty.
    EXPECT_NE(packet.find("<pdf:Keywords></pdf:Keywords>\n"), std::string::npos);
    EXPECT_NE(packet.find("<rdf:li xml:lang=\"x-default\"></rdf:li>"), std::string::npos);
    EXPECT_NE(packet.find("<xmp:MetadataDate>2025-03-01T14:30:00+01:00</xmp:MetadataDate>\n"
                          "</rdf:Description>\n</rdf:RDF>\n"),
              std::string::npos);
    // Without FacturX, neither the fx prefix nor the extension schema appears anywhere.
    EXPECT_EQ(packet.find("fx"), std::string::npos);
    EXPECT_EQ(packet.find("pdfaExtension"), std::string::npos);
    // The end marker is 19 characters long, so the last 220 characters must be exactly 200 spaces
    // of padding, a newline and the marker.
    EXPECT_EQ(packet.substr(packet.size() - 19 - 201), std::string(200, ' ') + "\n<?xpacket end=\"w\"?>");
}

TEST(BuildXmp, StaysWellFormedForAnyFieldValue)
{
    // Well-formedness is judged by xmllint --noout, whose exit code 0 means the file parsed. The
    // test is skipped where xmllint is not installed.
    if (!programAvailable("xmllint"))
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    TPdfDocument doc;
    doc.Title = "</rdf:li>]]><!-- \x01\x02\x0B\x1F\xEF\xBF\xBE \xFF\xFE";
    doc.Author = "\"'&amp;<";
    doc.Subject = "<?xpacket end=\"w\"?>";
    doc.FacturX = true;
    doc.FacturXConformance = "EN 16931\x07";
    const fs::path path = testpaths::outputDir("pdf") / "hostile-xmp.xml";
    const TBytes packet = BuildXmp(doc, "2025-03-01T14:30:00+01:00");
    WriteBytes(path, packet);
    const ProcessResult lint = runProcess({"xmllint", "--noout", path.string()});
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
}

}  // namespace
