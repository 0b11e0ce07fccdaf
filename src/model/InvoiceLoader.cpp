/*
 * Loads an invoice from a file or from bytes already read. The whole file is read and parsed by
 * pugixml, then read again by a strict XML check. The root element's local name and namespace then
 * select the UBL or CII reader. Every failure along the way becomes an EUserError with a German
 * message for the user. After the reader runs, the invoice must have a number and every checked
 * number must be in range, and a missing currency falls back to EUR.
 */
#include "model/InvoiceLoader.h"

#include <cerrno>
#include <string>

#include <pugixml.hpp>

#include "base/FileIo.h"
#include "model/NumberRange.h"
#include "model/Readers.h"
#include "model/XmlNodes.h"
#include "model/XmlParseError.h"
#include "model/XmlStrictCheck.h"

namespace {

// Turns an errno-style code from reading the file into a German reason. ENOENT and ENOTDIR share
// one message, as do EACCES and EPERM. Any other code is shown with its number.
std::string ReadErrorReason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "Die Datei existiert nicht.";
    case EACCES:
    case EPERM:
        return "Keine Berechtigung zum Lesen.";
    case EISDIR:
        return "Das ist ein Ordner, keine Datei.";
    case ENODEV:
        return "Das ist keine gewöhnliche Datei (sondern etwa ein Gerät oder eine Pipe).";
    case EFBIG:
        return std::string("Die Datei ist größer als ") + MaxReadFileSizeText + ".";
    case ENOMEM:
        return "Nicht genug Arbeitsspeicher.";
    default:
        return "Fehler beim Lesen (Fehlernummer " + std::to_string(error) + ").";
    }
}

[[noreturn]] void FailReading(const std::string& fileName, int error)
{
    throw EUserError("Die Datei \"" + fileName + "\" kann nicht gelesen werden: " + ReadErrorReason(error));
}

// ReadFileBytes reports failure through its return value and an error code. That code becomes the
// user message, so a caller gets either the bytes or an exception, never an empty result.
TBytes ReadWholeFile(const std::string& fileName)
{
    TBytes bytes;
    int error = 0;
    if (!ReadFileBytes(fileName, bytes, error))
        FailReading(fileName, error);
    return bytes;
}

void ParseDocument(pugi::xml_document& document, const TBytes& raw)
{
    // No entity a DOCTYPE declares is expanded and nothing it names is fetched.
    const pugi::xml_parse_result result = document.load_buffer(raw.data(), raw.size(), XmlParseOptions);
    // status_no_document_element is let through here on purpose. For an empty file or one holding
    // only text, the strict check below then gives the more specific "empty" or "text but no
    // element" message.
    if (!result && result.status != pugi::status_no_document_element)
        throw EUserError("Die Datei ist keine gültige XML-Datei: " + DescribeXmlParseError(result, raw));
    // Malformed UTF-8 byte sequences are looked for only when pugixml detected UTF-8. Input in any
    // other detected encoding is not scanned here.
    if (result.encoding == pugi::encoding_utf8) {
        const std::string invalid = DescribeInvalidUtf8(raw);
        if (!invalid.empty())
            throw EUserError("Die Datei ist keine gültige XML-Datei: " + invalid);
    }
    // The DOM parser is lenient (a bare "&", any character reference, undeclared prefixes, text
    // without markup); what it accepted is read again by the letter of XML 1.0 and namespaces.
    const TXmlStrictProblem problem = CheckXmlStrictly(raw);
    // A document the strict check sees as having no element is reported as empty. So is a DOM
    // failure that the strict check has no complaint about.
    if (problem.Kind == TXmlStrictProblem::TKind::NoElement ||
        (!result && problem.Kind == TXmlStrictProblem::TKind::None))
        throw EUserError("Die XML-Datei ist leer.");
    // Without a DOM result, the problem is text with no element. The tail of the problem text from
    // its last " (" is kept, so its location detail in parentheses stays and the wording before it
    // is replaced.
    if (problem.Kind == TXmlStrictProblem::TKind::NotXml)
        throw EUserError(!result ? "Die Datei ist keine XML-Datei: Sie enthält Text, aber kein XML-Element" +
                                       problem.Text.substr(problem.Text.rfind(" ("))
                                 : "Die Datei ist keine gültige XML-Datei: " + problem.Text);
}

// The namespace URI bound to the element's prefix (or the default namespace) on the element itself
// or on one of its ancestors; empty when none is declared.
std::string NamespaceOf(const pugi::xml_node& element)
{
    const std::string name = element.name();
    const size_t colon = name.find(':');
    // For "ubl:Invoice" the attribute looked for is "xmlns:ubl", and for an unprefixed "Invoice"
    // it is "xmlns".
    const std::string attribute = colon == std::string::npos ? "xmlns" : "xmlns:" + name.substr(0, colon);
    // The walk goes up from the element itself, so the nearest declaration wins over one on an
    // outer element.
    for (pugi::xml_node node = element; node; node = node.parent())
        if (const pugi::xml_attribute declared = node.attribute(attribute.c_str()))
            return declared.value();
    return {};
}

// An accepted root element: its local name, the namespace it must be in, and whether the UBL
// reader (true) or the CII reader (false) fills the invoice.
struct TRootSyntax {
    const char* LocalName;
    const char* Namespace;
    bool Ubl;
};

constexpr TRootSyntax RootSyntaxes[] = {
    {"Invoice", "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2", true},
    {"CreditNote", "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2", true},
    {"CrossIndustryInvoice", "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100", false},
};

}  // namespace

std::unique_ptr<TXInvoice> LoadInvoice(const std::string& fileName)
{
    return LoadInvoiceBytes(ReadWholeFile(fileName), fileName);
}

std::unique_ptr<TXInvoice> LoadInvoiceBytes(TBytes raw, const std::string& fileName)
{
    // The raw bytes are moved into the invoice before parsing, and the parser then reads from that
    // same member.
    auto invoice = std::make_unique<TXInvoice>();
    invoice->SourceFile = fileName;
    invoice->RawXml = std::move(raw);

    pugi::xml_document document;
    ParseDocument(document, invoice->RawXml);
    const pugi::xml_node root = document.document_element();
    // A null root is refused here as well, even though ParseDocument already throws for a document
    // without an element.
    if (!root)
        throw EUserError("Die XML-Datei ist leer.");

    // The prefix is dropped, so "ubl:Invoice" and "Invoice" both match a candidate. The namespace
    // is checked separately below.
    const std::string rootName = LocalNameOf(root);
    const TRootSyntax* syntax = nullptr;
    // The loop does not stop at a match. Since the local names are distinct, at most one candidate
    // can match.
    for (const TRootSyntax& candidate : RootSyntaxes)
        if (rootName == candidate.LocalName)
            syntax = &candidate;
    if (!syntax)
        throw EUserError("Keine X-Rechnung: Wurzelelement \"" + rootName +
                         "\" (erwartet Invoice, CreditNote oder CrossIndustryInvoice).");
    // A root of the right name in another vocabulary is a different document, not an invoice.
    const std::string rootNamespace = NamespaceOf(root);
    if (rootNamespace != syntax->Namespace)
        throw EUserError("Keine X-Rechnung: Das Wurzelelement \"" + rootName + "\" gehört zum Namensraum \"" +
                         rootNamespace + "\" (erwartet \"" + syntax->Namespace + "\").");
    if (syntax->Ubl)
        ReadUblInvoice(*invoice, root);
    else
        ReadCiiInvoice(*invoice, root);

    // The number is checked only after the reader ran, because the reader is what fills it.
    if (invoice->Number.empty())
        throw EUserError("Die Rechnung enthält keine Rechnungsnummer (BT-1).");
    // The range check runs on the fully read invoice, so a too-large total is refused before any
    // of its values can be shown.
    if (const std::string outOfRange = FirstNumberOutOfRange(*invoice); !outOfRange.empty())
        throw EUserError("Die Rechnung enthält eine Zahl, die zu groß ist, um sie auf den Cent genau darzustellen: " +
                         outOfRange + ". Erlaubt sind höchstens zwölf Stellen vor dem Komma.");
    // EUR is filled in only when the reader left the currency empty, and only after all checks
    // passed.
    if (invoice->Currency.empty())
        invoice->Currency = "EUR";
    return invoice;
}
