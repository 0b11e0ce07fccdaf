/*
 * Builds the XMP metadata packet for a PDF/A-3b file as text and returns it as bytes. It writes
 * one rdf:Description each for the PDF/A identification, the Dublin Core fields, the PDF fields
 * and the XMP dates, and two more when doc.FacturX is set: the fx properties and the PDF/A
 * extension schema that declares them. Every text taken from the document passes through
 * MetadataText and then XmlEscape before it is inserted. xmpDate is inserted as given.
 */
#include "pdf/PdfXmp.h"

#include "pdf/PdfDocument.h"
#include "pdf/PdfText.h"

namespace {

// This URI appears twice, once binding the fx prefix and once as the schema's namespaceURI. The
// two must stay identical for the extension schema to describe the fx properties.
const char kFacturXNamespace[] = "urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#";

// One rdf:li declaring an external Text property for the extension schema. name and description
// are inserted without escaping, so callers pass literal text with no markup characters.
std::string PropertyLine(const char* name, const char* description)
{
    return std::string("<rdf:li rdf:parseType=\"Resource\"><pdfaProperty:name>") + name +
           "</pdfaProperty:name><pdfaProperty:valueType>Text</pdfaProperty:valueType>"
           "<pdfaProperty:category>external</pdfaProperty:category><pdfaProperty:description>" +
           description + "</pdfaProperty:description></rdf:li>\n";
}

}  // namespace

TBytes BuildXmp(const TPdfDocument& doc, const std::string& xmpDate)
{
    std::string x;
    // The packet header. The packet ends with the matching xpacket end marker after the padding at
    // the bottom.
    x += "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n";
    x += "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n";
    x += "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n";
    x += "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n";
    // Part 3 with conformance B is the PDF/A-3b identification. It must match what the rest of the
    // file claims.
    x += "<pdfaid:part>3</pdfaid:part><pdfaid:conformance>B</pdfaid:conformance>\n";
    x += "</rdf:Description>\n";
    x += "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n";
    x += "<dc:format>application/pdf</dc:format>\n";
    x += "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + XmlEscape(MetadataText(doc.Title)) +
         "</rdf:li></rdf:Alt></dc:title>\n";
    x += "<dc:creator><rdf:Seq><rdf:li>" + XmlEscape(MetadataText(doc.Author)) + "</rdf:li></rdf:Seq></dc:creator>\n";
    x += "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" + XmlEscape(MetadataText(doc.Subject)) +
         "</rdf:li></rdf:Alt></dc:description>\n";
    x += "</rdf:Description>\n";
    x += "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n";
    x += "<pdf:Producer>" + XmlEscape(MetadataText(doc.Producer)) + "</pdf:Producer>\n";
    x += "<pdf:Keywords>" + XmlEscape(MetadataText(doc.Keywords)) + "</pdf:Keywords>\n";
    x += "</rdf:Description>\n";
    x += "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n";
    x += "<xmp:CreatorTool>" + XmlEscape(MetadataText(doc.Creator)) + "</xmp:CreatorTool>\n";
    // One date serves as creation, modification and metadata date. It is not escaped, so the
    // caller must pass ready XMP date text.
    x += "<xmp:CreateDate>" + xmpDate + "</xmp:CreateDate>\n";
    x += "<xmp:ModifyDate>" + xmpDate + "</xmp:ModifyDate>\n";
    x += "<xmp:MetadataDate>" + xmpDate + "</xmp:MetadataDate>\n";
    x += "</rdf:Description>\n";
    if (doc.FacturX) {
        x += std::string("<rdf:Description rdf:about=\"\" xmlns:fx=\"") + kFacturXNamespace + "\">\n";
        x += "<fx:DocumentType>" + XmlEscape(MetadataText(doc.FacturXDocType)) + "</fx:DocumentType>\n";
        x += "<fx:DocumentFileName>" + XmlEscape(MetadataText(doc.FacturXFileName)) + "</fx:DocumentFileName>\n";
        // The version is fixed here rather than taken from the document. It is also declared as a
        // property in the schema below.
        x += "<fx:Version>1.0</fx:Version>\n";
        x += "<fx:ConformanceLevel>" + XmlEscape(MetadataText(doc.FacturXConformance)) + "</fx:ConformanceLevel>\n";
        x += "</rdf:Description>\n";
        // PDF/A permits properties outside its predefined schemas only when they are declared in
        // an extension schema. This block declares the four fx properties written above.
        x += "<rdf:Description rdf:about=\"\" xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\""
             " xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\""
             " xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n";
        x += "<pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType=\"Resource\">\n";
        x += "<pdfaSchema:schema>Factur-X PDFA Extension Schema</pdfaSchema:schema>\n";
        x += std::string("<pdfaSchema:namespaceURI>") + kFacturXNamespace + "</pdfaSchema:namespaceURI>\n";
        x += "<pdfaSchema:prefix>fx</pdfaSchema:prefix>\n";
        x += "<pdfaSchema:property><rdf:Seq>\n";
        x += PropertyLine("DocumentFileName", "The name of the embedded XML document");
        x += PropertyLine("DocumentType", "The type of the hybrid document in capital letters, e.g. INVOICE or ORDER");
        x += PropertyLine("Version", "The actual version of the standard applying to the embedded XML document");
        x += PropertyLine("ConformanceLevel", "The conformance level of the embedded XML document");
        x += "</rdf:Seq></pdfaSchema:property>\n";
        x += "</rdf:li></rdf:Bag></pdfaExtension:schemas>\n";
        x += "</rdf:Description>\n";
    }
    x += "</rdf:RDF>\n";
    x += "</x:xmpmeta>\n";
    // Whitespace padding before the trailer lets the packet grow in place when edited. The "w" in
    // the end marker marks the packet as writable.
    x += std::string(200, ' ') + "\n";
    x += "<?xpacket end=\"w\"?>";
    return TBytes(x.begin(), x.end());
}
