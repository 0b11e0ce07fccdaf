#include "model/InvoiceLoader.h"

#include <cerrno>
#include <string>

#include <pugixml.hpp>

#include "base/FileIo.h"
#include "model/Readers.h"
#include "model/XmlNodes.h"
#include "model/XmlParseError.h"

namespace {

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
    // Whitespace-only text is kept because text below an element is read exactly as written. A DOCTYPE
    // is skipped, never interpreted: no entity it declares is expanded and nothing it names is fetched.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
    const pugi::xml_parse_result result = document.load_buffer(raw.data(), raw.size(), options);
    if (result.status == pugi::status_no_document_element)
        throw EUserError("Die XML-Datei ist leer.");
    if (!result)
        throw EUserError("Die Datei ist keine gültige XML-Datei: " + DescribeXmlParseError(result, raw));
    if (result.encoding == pugi::encoding_utf8) {
        const std::string invalid = DescribeInvalidUtf8(raw);
        if (!invalid.empty())
            throw EUserError("Die Datei ist keine gültige XML-Datei: " + invalid);
    }
}

}  // namespace

std::unique_ptr<TXInvoice> LoadInvoice(const std::string& fileName)
{
    auto invoice = std::make_unique<TXInvoice>();
    invoice->SourceFile = fileName;
    invoice->RawXml = ReadWholeFile(fileName);

    pugi::xml_document document;
    ParseDocument(document, invoice->RawXml);
    const pugi::xml_node root = document.document_element();
    if (!root)
        throw EUserError("Die XML-Datei ist leer.");

    const std::string rootName = LocalNameOf(root);
    if (rootName == "Invoice" || rootName == "CreditNote")
        ReadUblInvoice(*invoice, root);
    else if (rootName == "CrossIndustryInvoice")
        ReadCiiInvoice(*invoice, root);
    else
        throw EUserError("Keine X-Rechnung: Wurzelelement \"" + rootName +
                         "\" (erwartet Invoice, CreditNote oder CrossIndustryInvoice).");

    if (invoice->Number.empty())
        throw EUserError("Die Rechnung enthält keine Rechnungsnummer (BT-1).");
    if (invoice->Currency.empty())
        invoice->Currency = "EUR";
    return invoice;
}
