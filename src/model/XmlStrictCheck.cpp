/*
 * Reads the raw bytes once with a namespace-aware expat parser only to find the first
 * well-formedness problem. Handlers for entity declarations and skipped entity references stop the
 * parser and leave a reason in TCheckState; otherwise ErrorText translates expat's own error code.
 * The result is None on success, NoElement when the input holds no element, and otherwise NotXml
 * with a German message that ends in the line and column.
 */
#include "model/XmlStrictCheck.h"

#include <expat.h>

#include <memory>
#include <string>

namespace {

// Expat error codes that are not listed fall to the generic "not well-formed" sentence.
const char* ErrorText(XML_Error error)
{
    switch (error) {
    case XML_ERROR_NO_MEMORY:
        return "Nicht genug Arbeitsspeicher zum Lesen der Datei";
    case XML_ERROR_SYNTAX:
        return "Syntaxfehler";
    case XML_ERROR_INVALID_TOKEN:
        return "Unzulässiges Zeichen oder unzulässige Zeichenfolge (ein \"&\" oder \"<\" im Text wird als "
               "\"&amp;\" oder \"&lt;\" geschrieben)";
    case XML_ERROR_UNCLOSED_TOKEN:
    case XML_ERROR_PARTIAL_CHAR:
        return "Die Datei endet mitten in einem Tag oder Zeichen";
    case XML_ERROR_TAG_MISMATCH:
        return "End-Tag passt nicht zum offenen Start-Tag";
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
        return "Ein Attribut steht zweimal im selben Tag";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
        return "Inhalt nach dem Ende des Wurzelelements";
    case XML_ERROR_UNDEFINED_ENTITY:
        return "Unbekannte Entität (ein \"&\" im Text wird als \"&amp;\" geschrieben)";
    case XML_ERROR_BAD_CHAR_REF:
        return "Zeichenreferenz auf ein Zeichen, das es in XML nicht gibt";
    case XML_ERROR_UNKNOWN_ENCODING:
    case XML_ERROR_INCORRECT_ENCODING:
        return "Unbekannte oder nicht zum Inhalt passende Zeichenkodierung";
    case XML_ERROR_MISPLACED_XML_PI:
        return "Die XML-Deklaration steht nicht am Anfang der Datei";
    case XML_ERROR_XML_DECL:
        return "Fehlerhafte XML-Deklaration";
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
        return "Nicht abgeschlossener CDATA-Abschnitt";
    case XML_ERROR_UNBOUND_PREFIX:
        return "Namensraum-Präfix ohne Deklaration";
    case XML_ERROR_UNDECLARING_PREFIX:
        return "Die Deklaration eines Namensraum-Präfixes wird aufgehoben";
    case XML_ERROR_RESERVED_PREFIX_XML:
    case XML_ERROR_RESERVED_PREFIX_XMLNS:
    case XML_ERROR_RESERVED_NAMESPACE_URI:
        return "Reserviertes Namensraum-Präfix oder reservierter Namensraum falsch verwendet";
    default:
        return "Kein wohlgeformtes XML";
    }
}

// Shared with the handlers through expat's user data pointer; Parser is kept so that a handler can
// stop the parse.
struct TCheckState {
    XML_Parser Parser = nullptr;
    const char* Refusal = nullptr;  // set by a handler that stopped the parser
};

// Only the first reason is kept, so a later handler call cannot replace it. Stopping without
// resume makes the running XML_Parse call fail, and CheckXmlStrictly then reports this reason
// instead of expat's error code.
void Refuse(TCheckState& state, const char* reason)
{
    if (!state.Refusal) {
        state.Refusal = reason;
        XML_StopParser(state.Parser, XML_FALSE);
    }
}

void XMLCALL OnEntityDecl(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                          const XML_Char*, const XML_Char*)
{
    Refuse(*static_cast<TCheckState*>(data), "Entitätsdeklarationen werden nicht unterstützt");
}

void XMLCALL OnSkippedEntity(void* data, const XML_Char*, int)
{
    Refuse(*static_cast<TCheckState*>(data), "Verweis auf eine Entität, die nicht gelesen wird");
}

std::string Position(XML_Parser parser)
{
    // Expat counts lines from 1 but columns from 0, hence the +1 on the column only.
    return " (Zeile " + std::to_string(XML_GetCurrentLineNumber(parser)) + ", Spalte " +
           std::to_string(XML_GetCurrentColumnNumber(parser) + 1) + ")";
}

}  // namespace

TXmlStrictProblem CheckXmlStrictly(const TBytes& raw)
{
    // Creating the parser with a namespace separator turns on namespace processing, which is what
    // makes expat report unbound or reserved prefixes.
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreateNS(nullptr, '\x01'), XML_ParserFree);
    if (!parser)
        throw std::bad_alloc();
    TCheckState state;
    state.Parser = parser.get();
    XML_SetUserData(parser.get(), &state);
    XML_SetEntityDeclHandler(parser.get(), OnEntityDecl);
    XML_SetSkippedEntityHandler(parser.get(), OnSkippedEntity);
    // Parameter entities are never read, so references that depend on them reach the
    // skipped-entity handler.
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    // Fed in pieces, since the length argument is an int and a file may be larger.
    constexpr std::size_t chunk = 1 << 24;
    std::size_t done = 0;
    XML_Status status = XML_STATUS_OK;
    // The loop runs at least once, so empty input still gets one final call and ends as NoElement;
    // each chunk of at most 16 MiB fits the int length argument.
    do {
        const std::size_t size = std::min(chunk, raw.size() - done);
        const bool last = done + size == raw.size();
        status = XML_Parse(parser.get(), reinterpret_cast<const char*>(raw.data() + done), static_cast<int>(size),
                           last ? XML_TRUE : XML_FALSE);
        done += size;
    } while (status == XML_STATUS_OK && done < raw.size());

    TXmlStrictProblem problem;
    if (status == XML_STATUS_OK)
        return problem;
    const XML_Error error = XML_GetErrorCode(parser.get());
    // Input without any element is reported as its own kind with no text, so the caller can word
    // that case itself.
    if (error == XML_ERROR_NO_ELEMENTS) {
        problem.Kind = TXmlStrictProblem::TKind::NoElement;
        return problem;
    }
    problem.Kind = TXmlStrictProblem::TKind::NotXml;
    problem.Text = std::string(state.Refusal ? state.Refusal : ErrorText(error)) + Position(parser.get());
    return problem;
}
