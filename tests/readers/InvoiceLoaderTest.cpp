// Loading a file: choosing the reader by the root element, the loader's own rules, its error messages
// word for word, and documents that try to make the parser expand or fetch entities.
#include <chrono>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "ModelTestFiles.h"
#include "base/FileIo.h"
#include "model/InvoiceLoader.h"

namespace {

// Returns the message of the EUserError that LoadInvoice throws, or a fixed marker text when
// loading succeeds; any other exception type escapes and fails the test.
std::string LoadError(const std::string& path)
{
    try {
        LoadInvoice(path);
    } catch (const EUserError& error) {
        return error.what();
    }
    return "(no error)";
}

// Writes the text to a scratch file first, so every failure case goes through the real file
// reading path.
std::string LoadErrorOfText(const std::string& name, const std::string& text)
{
    return LoadError(WriteScratchFile(name, text));
}

// Minimal UBL root in the Invoice-2 default namespace, 72 characters long, so an element written
// right after it starts at column 73; the expected column numbers below depend on this length.
const char* const kUblHead = "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\">";

// CII root with the rsm and ram namespaces the loader expects for CrossIndustryInvoice.
const char* const kCiiHead =
    R"(<rsm:CrossIndustryInvoice xmlns:rsm="urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100" )"
    R"(xmlns:ram="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100">)";

// Name serves as both the scratch file name and the gtest case name, Text is the file content, and
// Message is the exact expected error.
struct TFailureCase {
    const char* Name;
    std::string Text;
    std::string Message;
};

// Lets gtest print a failing parameter by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const TFailureCase& c)
{
    return out << c.Name;
}

// Instantiated twice, as Cases and Strict, so both lists share this one test body.
class LoaderFailureTest : public testing::TestWithParam<TFailureCase> {};

TEST_P(LoaderFailureTest, FailsWithTheGermanMessage)
{
    EXPECT_EQ(LoadErrorOfText(std::string(GetParam().Name) + ".xml", GetParam().Text), GetParam().Message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderFailureTest,
    testing::Values(
        TFailureCase{"mismatch", "<Invoice>\n  <ID>1</Id>\n</Invoice>",
                     "Die Datei ist keine gültige XML-Datei: End-Tag passt nicht zum offenen Start-Tag, oder ein "
                     "Element ist nicht geschlossen (Zeile 2, Spalte 10)"},
        TFailureCase{"unclosed", "<Invoice>\n<ID>1</ID>\n",
                     "Die Datei ist keine gültige XML-Datei: End-Tag passt nicht zum offenen Start-Tag, oder ein "
                     "Element ist nicht geschlossen (Zeile 2, Spalte 11)"},
        TFailureCase{"attribute", "<Invoice>\r\n<ID schemeID=0088>1</ID></Invoice>",
                     "Die Datei ist keine gültige XML-Datei: Fehlerhaftes Attribut (Name, Gleichheitszeichen oder "
                     "Anführungszeichen fehlen) (Zeile 2, Spalte 14)"},
        TFailureCase{"umlaut-column", "<Invoice>\n<Name>Müller</Name><</Invoice>",
                     "Die Datei ist keine gültige XML-Datei: Unbekanntes Konstrukt nach \"<\" (Zeile 2, Spalte 21)"},
        TFailureCase{"byte-order-mark", "\xEF\xBB\xBF<Invoice><</Invoice>",
                     "Die Datei ist keine gültige XML-Datei: Unbekanntes Konstrukt nach \"<\" (Zeile 1, Spalte 11)"},
        TFailureCase{"comment", "<Invoice><!-- offen </Invoice>",
                     "Die Datei ist keine gültige XML-Datei: Fehlerhafter oder nicht abgeschlossener Kommentar "
                     "(Zeile 1, Spalte 30)"},
        TFailureCase{"bad-utf8", "<Invoice>\n<Name>M\xFCller</Name><ID>1</ID></Invoice>",
                     "Die Datei ist keine gültige XML-Datei: Ungültige UTF-8-Bytefolge (Zeile 2, Spalte 8)"},
        TFailureCase{"empty", "", "Die XML-Datei ist leer."},
        TFailureCase{"no-element", "<?xml version=\"1.0\"?>\n<!-- nur ein Kommentar -->\n  ",
                     "Die XML-Datei ist leer."},
        TFailureCase{"lower-case-root", "<invoice><ID>1</ID></invoice>",
                     "Keine X-Rechnung: Wurzelelement \"invoice\" (erwartet Invoice, CreditNote oder "
                     "CrossIndustryInvoice)."},
        TFailureCase{"order", "<ord:Order xmlns:ord=\"urn:x\"><ID>1</ID></ord:Order>",
                     "Keine X-Rechnung: Wurzelelement \"Order\" (erwartet Invoice, CreditNote oder "
                     "CrossIndustryInvoice)."},
        TFailureCase{"no-number", std::string(kUblHead) + "<DocumentCurrencyCode>EUR</DocumentCurrencyCode></Invoice>",
                     "Die Rechnung enthält keine Rechnungsnummer (BT-1)."},
        TFailureCase{"blank-number", std::string(kUblHead) + "<ID> \n </ID></Invoice>",
                     "Die Rechnung enthält keine Rechnungsnummer (BT-1)."},
        TFailureCase{"cii-no-number",
                     std::string(kCiiHead) + "<rsm:ExchangedDocument><ram:ID/></rsm:ExchangedDocument>" +
                         "</rsm:CrossIndustryInvoice>",
                     "Die Rechnung enthält keine Rechnungsnummer (BT-1)."}),
    [](const auto& info) { return CaseName({info.param.Name}); });

TEST(InvoiceLoaderTest, FileThatCannotBeReadIsNamedInTheMessage)
{
    // The path lies next to an existing scratch file and is never created, so its directory surely
    // exists; that directory is then loaded for the folder message. Both messages quote the path
    // as given.
    const std::string missing =
        (std::filesystem::path(WriteScratchFile("exists.xml", "")).parent_path() / "fehlt-nicht-da.xml").string();
    EXPECT_EQ(LoadError(missing),
              "Die Datei \"" + missing + "\" kann nicht gelesen werden: Die Datei existiert nicht.");
    const std::string folder = std::filesystem::path(missing).parent_path().string();
    EXPECT_EQ(LoadError(folder),
              "Die Datei \"" + folder + "\" kann nicht gelesen werden: Das ist ein Ordner, keine Datei.");
}

// /dev/zero once grew the process to gigabytes and a FIFO blocked for ever; neither is read at all.
TEST(InvoiceLoaderTest, OnlyRegularFilesOfBoundedSizeAreRead)
{
    // Shared tail of the message for anything that is not a regular file, used for both /dev/zero
    // and the FIFO.
    const std::string notRegular =
        " kann nicht gelesen werden: Das ist keine gewöhnliche Datei (sondern etwa ein "
        "Gerät oder eine Pipe).";
    EXPECT_EQ(LoadError("/dev/zero"), "Die Datei \"/dev/zero\"" + notRegular);

    const std::string fifo =
        (std::filesystem::path(WriteScratchFile("exists.xml", "")).parent_path() / "pipe.xml").string();
    // Removes a FIFO left by an earlier run, since mkfifo fails when the path already exists.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(LoadError(fifo), "Die Datei \"" + fifo + "\"" + notRegular);
    // Opening the FIFO for reading would block until a writer appears, and the five-second bound
    // catches that.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // A sparse file: larger than the limit without taking room on the disk.
    const std::string huge = WriteScratchFile("huge.xml", "<");
    // MaxReadFileSize + 1 is the smallest refused size; resize_file makes the file sparse, and the
    // message states the limit as 256 MB.
    std::filesystem::resize_file(huge, MaxReadFileSize + 1);
    EXPECT_EQ(LoadError(huge),
              "Die Datei \"" + huge + "\" kann nicht gelesen werden: Die Datei ist größer als 256 MB.");
    // Removed so the oversized file does not stay behind in the scratch directory.
    std::filesystem::remove(huge);
}

struct TRootCase {
    const char* Name;
    const char* Text;
    TXSyntax Syntax;
};

std::ostream& operator<<(std::ostream& out, const TRootCase& c)
{
    return out << c.Name;
}

class LoaderRootTest : public testing::TestWithParam<TRootCase> {};

// Besides the syntax, checks the loader's bookkeeping: the path is kept as SourceFile, RawXml
// holds the file bytes unchanged, CRLF and XML declaration included, and PartialAsInvoice stays
// false.
TEST_P(LoaderRootTest, ChoosesTheReaderByTheRootsLocalName)
{
    const std::string text = GetParam().Text;
    const std::string path = WriteScratchFile(std::string("root-") + GetParam().Name + ".xml", text);
    const std::unique_ptr<TXInvoice> invoice = LoadInvoice(path);
    EXPECT_EQ(invoice->Syntax, GetParam().Syntax);
    EXPECT_EQ(invoice->Number, "R-1");
    EXPECT_EQ(invoice->SourceFile, path);
    EXPECT_EQ(std::string(invoice->RawXml.begin(), invoice->RawXml.end()), text);
    EXPECT_FALSE(invoice->PartialAsInvoice);
}

// The root's prefix does not matter: prefixed, default and self-chosen prefixes on the UBL root
// all give UBL, and CreditNote in its own namespace is UBL too.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderRootTest,
    testing::Values(
        TRootCase{"ubl-prefixed",
                  "<ubl:Invoice xmlns:ubl=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\" "
                  "xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">"
                  "<cbc:ID>R-1</cbc:ID></ubl:Invoice>",
                  TXSyntax::sxUBL},
        TRootCase{"ubl-default",
                  "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\"><ID>R-1</ID></Invoice>",
                  TXSyntax::sxUBL},
        TRootCase{"ubl-own-prefix",
                  "<inv:Invoice xmlns:inv=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\">"
                  "<ID>R-1</ID></inv:Invoice>",
                  TXSyntax::sxUBL},
        TRootCase{"credit-note",
                  "<CreditNote xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2\">\r\n"
                  "<ID>R-1</ID>\r\n</CreditNote>",
                  TXSyntax::sxUBL},
        TRootCase{"cii",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rsm:CrossIndustryInvoice "
                  "xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\" "
                  "xmlns:ram=\"urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100\">"
                  "<rsm:ExchangedDocument><ram:ID>R-1</ram:ID></rsm:ExchangedDocument></rsm:CrossIndustryInvoice>",
                  TXSyntax::sxCII}),
    [](const auto& info) { return CaseName({info.param.Name}); });

// The loader fills EUR when DocumentCurrencyCode is missing but keeps a given code such as CHF.
TEST(InvoiceLoaderTest, MissingCurrencyMeansEuro)
{
    EXPECT_EQ(
        LoadInvoice(WriteScratchFile("no-currency.xml", std::string(kUblHead) + "<ID>1</ID></Invoice>"))->Currency,
        "EUR");
    EXPECT_EQ(LoadInvoice(WriteScratchFile("chf.xml", std::string(kUblHead) +
                                                          "<ID>1</ID><DocumentCurrencyCode>CHF</DocumentCurrencyCode>"
                                                          "</Invoice>"))
                  ->Currency,
              "CHF");
}

TEST(InvoiceLoaderTest, TextIsDecodedToUtf8FromTheDeclaredEncoding)
{
    // The literal is split after \xC4 because the hex escape would otherwise take in the following
    // 1. Number gets UTF-8, while RawXml keeps the single Latin-1 bytes.
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + std::string(kUblHead) +
                               "<ID>M\xFCller-\xC4"
                               "1</ID></Invoice>";
    const auto fromLatin1 = LoadInvoice(WriteScratchFile("latin1.xml", latin1));
    EXPECT_EQ(fromLatin1->Number, "Müller-Ä1");
    EXPECT_EQ(std::string(fromLatin1->RawXml.begin(), fromLatin1->RawXml.end()), latin1);

    const std::u16string text =
        u"\uFEFF<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\"><ID>Grüße-1</ID></Invoice>";
    // Each code unit is written low byte first, so the leading U+FEFF becomes the little-endian
    // byte order mark.
    std::string utf16le;
    for (char16_t c : text) {
        utf16le.push_back(static_cast<char>(c & 0xFF));
        utf16le.push_back(static_cast<char>(c >> 8));
    }
    EXPECT_EQ(LoadInvoice(WriteScratchFile("utf16.xml", utf16le))->Number, "Grüße-1");
}

TEST(InvoiceLoaderTest, ParserPositionCountsCharactersOfUtf16Files)
{
    const std::u16string text = u"\uFEFF<Invoice>\n<Name>Grüße</Name><ID>1</Id></Invoice>";
    // Big-endian this time. Counting characters after the mark, <Name>Grüße</Name> fills columns 1
    // to 18, <ID>1 fills 19 to 23, and the mismatched </Id> has its name at column 26, the same
    // place the mismatch case reports at column 10.
    std::string utf16be;
    for (char16_t c : text) {
        utf16be.push_back(static_cast<char>(c >> 8));
        utf16be.push_back(static_cast<char>(c & 0xFF));
    }
    EXPECT_EQ(LoadErrorOfText("utf16-broken.xml", utf16be),
              "Die Datei ist keine gültige XML-Datei: End-Tag passt nicht zum offenen Start-Tag, oder ein Element "
              "ist nicht geschlossen (Zeile 2, Spalte 26)");
}

// Entities are never expanded; a document that declares or uses them cannot be read as written and
// is refused at the declaration, before anything grows or is fetched.
TEST(InvoiceLoaderSafetyTest, EntityBombIsRefusedWithoutExpandingIt)
{
    // Nine levels, each repeating the previous entity ten times: lol9 would expand to 10^9 copies
    // of lol, about three billion characters.
    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE rsm:CrossIndustryInvoice [\n  <!ENTITY lol \"lol\">\n";
    bomb += "  <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n";
    for (int i = 2; i <= 9; ++i) {
        const std::string prev = "&lol" + std::to_string(i - 1) + ";";
        std::string value;
        for (int k = 0; k < 10; ++k)
            value += prev;
        bomb += "  <!ENTITY lol" + std::to_string(i) + " \"" + value + "\">\n";
    }
    bomb += "]>\n" + std::string(kCiiHead) +
            "<rsm:ExchangedDocument><ram:ID>B-1</ram:ID><ram:IncludedNote><ram:Content>&lol9;</ram:Content>"
            "</ram:IncludedNote></rsm:ExchangedDocument></rsm:CrossIndustryInvoice>\n";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(
        LoadErrorOfText("bomb.xml", bomb),
        "Die Datei ist keine gültige XML-Datei: Entitätsdeklarationen werden nicht unterstützt (Zeile 3, Spalte 16)");
    // The one-second bound would fail if the entities were expanded.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(InvoiceLoaderSafetyTest, ExternalEntityIsNeverRead)
{
    // A file with known content; the test checks that this content never appears in the error
    // message.
    const std::string secret = WriteScratchFile("secret.txt", "GEHEIM");
    const std::string xxe =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE rsm:CrossIndustryInvoice [\n"
        "  <!ENTITY xxe SYSTEM \"file://" +
        secret + "\">\n]>\n" + std::string(kCiiHead) +
        "<rsm:ExchangedDocument><ram:ID>&xxe;X-1</ram:ID></rsm:ExchangedDocument>"
        "</rsm:CrossIndustryInvoice>\n";
    const std::string message = LoadErrorOfText("xxe.xml", xxe);
    EXPECT_EQ(message.find("GEHEIM"), std::string::npos);
    // rfind from position 0 checks only that the message starts with this text; the position after
    // it is not pinned.
    EXPECT_EQ(message.rfind("Die Datei ist keine gültige XML-Datei: Entitätsdeklarationen werden nicht unterstützt", 0),
              0u)
        << message;
    // An external subset is never fetched, so an entity it might declare is unknown here.
    const std::string external =
        "<!DOCTYPE Invoice SYSTEM \"file://" + secret + "\">\n" + kUblHead + "<ID>&geheim;</ID></Invoice>";
    // Behind the 72-character UBL head and <ID>, &geheim; fills columns 77 to 84, and the error is
    // reported at column 85, just after the reference.
    EXPECT_EQ(
        LoadErrorOfText("external-subset.xml", external),
        "Die Datei ist keine gültige XML-Datei: Verweis auf eine Entität, die nicht gelesen wird (Zeile 2, Spalte 85)");
}

// What the DOM parser lets pass, refused by the strict reading with line and column.
INSTANTIATE_TEST_SUITE_P(
    Strict, LoaderFailureTest,
    testing::Values(
        TFailureCase{"bare-ampersand", std::string(kUblHead) + "\n<ID>A & B</ID></Invoice>",
                     "Die Datei ist keine gültige XML-Datei: Unzulässiges Zeichen oder unzulässige Zeichenfolge (ein "
                     "\"&\" oder \"<\" im Text wird als \"&amp;\" oder \"&lt;\" geschrieben) (Zeile 2, Spalte 8)"},
        TFailureCase{"undeclared-entity", std::string(kUblHead) + "<ID>1&nbsp;2</ID></Invoice>",
                     "Die Datei ist keine gültige XML-Datei: Unbekannte Entität (ein \"&\" im Text wird als \"&amp;\" "
                     "geschrieben) (Zeile 1, Spalte 78)"},
        TFailureCase{"huge-character-reference", std::string(kUblHead) + "<ID>&#99999999999;</ID></Invoice>",
                     "Die Datei ist keine gültige XML-Datei: Zeichenreferenz auf ein Zeichen, das es in XML nicht gibt "
                     "(Zeile 1, Spalte 77)"},
        TFailureCase{"beyond-unicode", std::string(kUblHead) + "<ID>&#x110000;</ID></Invoice>",
                     "Die Datei ist keine gültige XML-Datei: Zeichenreferenz auf ein Zeichen, das es in XML nicht gibt "
                     "(Zeile 1, Spalte 77)"},
        TFailureCase{"control-character-reference", std::string(kUblHead) + "<ID>&#1;</ID></Invoice>",
                     "Die Datei ist keine gültige XML-Datei: Zeichenreferenz auf ein Zeichen, das es in XML nicht gibt "
                     "(Zeile 1, Spalte 77)"},
        TFailureCase{"undeclared-prefix", std::string(kUblHead) + "<cbc:ID>1</cbc:ID></Invoice>",
                     "Die Datei ist keine gültige XML-Datei: Namensraum-Präfix ohne Deklaration (Zeile 1, Spalte 73)"},
        TFailureCase{
            "junk-after-root", std::string(kUblHead) + "<ID>1</ID></Invoice>\nRest",
            "Die Datei ist keine gültige XML-Datei: Inhalt nach dem Ende des Wurzelelements (Zeile 2, Spalte 1)"},
        TFailureCase{"plain-text", "Dies ist keine Rechnung.\n",
                     "Die Datei ist keine XML-Datei: Sie enthält Text, aber kein XML-Element (Zeile 1, Spalte 1)"},
        TFailureCase{
            "foreign-root-namespace",
            "<rsm:CrossIndustryInvoice xmlns:rsm=\"urn:example:not-cii\"><rsm:ExchangedDocument>"
            "<ram:ID xmlns:ram=\"urn:x\">1</ram:ID></rsm:ExchangedDocument></rsm:CrossIndustryInvoice>",
            "Keine X-Rechnung: Das Wurzelelement \"CrossIndustryInvoice\" gehört zum Namensraum "
            "\"urn:example:not-cii\" (erwartet \"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\")."},
        TFailureCase{"no-root-namespace", "<Invoice><ID>1</ID></Invoice>",
                     "Keine X-Rechnung: Das Wurzelelement \"Invoice\" gehört zum Namensraum \"\" (erwartet "
                     "\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\")."},
        TFailureCase{
            "credit-note-in-invoice-namespace",
            "<CreditNote xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\"><ID>1</ID></CreditNote>",
            "Keine X-Rechnung: Das Wurzelelement \"CreditNote\" gehört zum Namensraum "
            "\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\" (erwartet "
            "\"urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2\")."},
        TFailureCase{"amount-out-of-range",
                     std::string(kUblHead) + "<ID>1</ID><LegalMonetaryTotal><PayableAmount>1E70</PayableAmount>"
                                             "</LegalMonetaryTotal></Invoice>",
                     "Die Rechnung enthält eine Zahl, die zu groß ist, um sie auf den Cent genau darzustellen: "
                     "BT-115 (1e+70). Erlaubt sind höchstens zwölf Stellen vor dem Komma."}),
    [](const auto& info) { return CaseName({info.param.Name}); });

// A DOCTYPE without an internal subset is accepted and the document reads normally; only entity
// declarations and entity references are refused.
TEST(InvoiceLoaderTest, DocumentTypeDeclarationWithoutEntitiesIsRead)
{
    const auto invoice = LoadInvoice(
        WriteScratchFile("doctype.xml", "<!DOCTYPE Invoice>\n" + std::string(kUblHead) + "<ID>D-1</ID></Invoice>"));
    EXPECT_EQ(invoice->Number, "D-1");
}

}  // namespace
