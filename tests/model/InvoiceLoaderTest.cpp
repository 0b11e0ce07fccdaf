// Loading a file: choosing the reader by the root element, the loader's own rules, its error messages
// word for word, and documents that try to make the parser expand or fetch entities.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ModelTestFiles.h"
#include "model/InvoiceLoader.h"

namespace {

// Returns the text of the loader's EUserError. Any other exception escapes and fails the test. A
// successful load gives "(no error)", so the mismatch shows up in the comparison.
std::string LoadError(const std::string& path)
{
    try {
        LoadInvoice(path);
    } catch (const EUserError& error) {
        return error.what();
    }
    return "(no error)";
}

// Writing to a name that is already used replaces that file's content, so cases need distinct
// names only when they must coexist.
std::string LoadErrorOfText(const std::string& name, const std::string& text)
{
    return LoadError(WriteScratchFile(name, text));
}

// The opening CII root tag, with both prefixes bound, is left open. Each case appends its body and
// the closing tag.
const char* const kCiiHead =
    R"(<rsm:CrossIndustryInvoice xmlns:rsm="urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100" )"
    R"(xmlns:ram="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100">)";

// Name serves as the scratch file name and as the label the test list prints. Message is the
// expected German text, compared in full.
struct TFailureCase {
    const char* Name;
    std::string Text;
    std::string Message;
};

// Printing only the name keeps raw XML bytes, such as a byte-order mark or an invalid UTF-8 byte,
// out of the test listing.
std::ostream& operator<<(std::ostream& out, const TFailureCase& c)
{
    return out << c.Name;
}

class LoaderFailureTest : public testing::TestWithParam<TFailureCase> {};

TEST_P(LoaderFailureTest, FailsWithTheGermanMessage)
{
    EXPECT_EQ(LoadErrorOfText(std::string(GetParam().Name) + ".xml", GetParam().Text), GetParam().Message);
}

// Columns count characters, not bytes. In "umlaut-column" the ü is one column, so the "/" after
// the stray "<" is column 21 rather than byte 22. The byte-order mark takes no column, and CRLF
// counts as one line break. An unclosed comment is reported at column 30, the last character of
// the input. A file holding only a declaration, a comment and blanks counts as empty. The root
// name is matched case-sensitively, and the message shows it without its prefix. A whitespace-only
// number counts as missing.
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
        TFailureCase{"no-element", "<?xml version=\"1.0\"?>\n<!-- nur ein Kommentar -->\n  ", "Die XML-Datei ist leer."},
        TFailureCase{"lower-case-root", "<invoice><ID>1</ID></invoice>",
                     "Keine X-Rechnung: Wurzelelement \"invoice\" (erwartet Invoice, CreditNote oder "
                     "CrossIndustryInvoice)."},
        TFailureCase{"order", "<ord:Order xmlns:ord=\"urn:x\"><ID>1</ID></ord:Order>",
                     "Keine X-Rechnung: Wurzelelement \"Order\" (erwartet Invoice, CreditNote oder "
                     "CrossIndustryInvoice)."},
        TFailureCase{"no-number", "<Invoice><DocumentCurrencyCode>EUR</DocumentCurrencyCode></Invoice>",
                     "Die Rechnung enthält keine Rechnungsnummer (BT-1)."},
        TFailureCase{"blank-number", "<Invoice><ID> \n </ID></Invoice>",
                     "Die Rechnung enthält keine Rechnungsnummer (BT-1)."},
        TFailureCase{"cii-no-number",
                     std::string(kCiiHead) + "<rsm:ExchangedDocument><ram:ID/></rsm:ExchangedDocument>" +
                         "</rsm:CrossIndustryInvoice>",
                     "Die Rechnung enthält keine Rechnungsnummer (BT-1)."}));

// The missing path is built next to a file that was just written, so its folder surely exists.
// That same folder then serves as the directory case. Both messages quote the path exactly as it
// was passed in.
TEST(InvoiceLoaderTest, FileThatCannotBeReadIsNamedInTheMessage)
{
    const std::string missing = (std::filesystem::path(WriteScratchFile("exists.xml", "")).parent_path() /
                                 "fehlt-nicht-da.xml")
                                    .string();
    EXPECT_EQ(LoadError(missing), "Die Datei \"" + missing + "\" kann nicht gelesen werden: Die Datei existiert nicht.");
    const std::string folder = std::filesystem::path(missing).parent_path().string();
    EXPECT_EQ(LoadError(folder), "Die Datei \"" + folder + "\" kann nicht gelesen werden: Das ist ein Ordner, keine Datei.");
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

// The reader is chosen by the root's local name whatever its prefix or namespace URI. RawXml must
// keep the file's bytes unchanged, including the declaration and CRLF line breaks.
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
        TRootCase{"ubl-any-namespace", "<inv:Invoice xmlns:inv=\"urn:whatever\"><ID>R-1</ID></inv:Invoice>",
                  TXSyntax::sxUBL},
        TRootCase{"credit-note", "<CreditNote>\r\n<ID>R-1</ID>\r\n</CreditNote>", TXSyntax::sxUBL},
        TRootCase{"cii",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rsm:CrossIndustryInvoice "
                  "xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\" "
                  "xmlns:ram=\"urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100\">"
                  "<rsm:ExchangedDocument><ram:ID>R-1</ram:ID></rsm:ExchangedDocument></rsm:CrossIndustryInvoice>",
                  TXSyntax::sxCII}));

TEST(InvoiceLoaderTest, MissingCurrencyMeansEuro)
{
    // A document without DocumentCurrencyCode reports "EUR". A given code such as CHF is passed
    // through as written.
    EXPECT_EQ(LoadInvoice(WriteScratchFile("no-currency.xml", "<Invoice><ID>1</ID></Invoice>"))->Currency, "EUR");
    EXPECT_EQ(LoadInvoice(WriteScratchFile("chf.xml",
                                           "<Invoice><ID>1</ID><DocumentCurrencyCode>CHF</DocumentCurrencyCode>"
                                           "</Invoice>"))
                  ->Currency,
              "CHF");
}

TEST(InvoiceLoaderTest, TextIsDecodedToUtf8FromTheDeclaredEncoding)
{
    // The literal is split after \xC4 because a hex escape takes every hex digit that follows, and
    // "1" would otherwise join the escape. The number must come back as UTF-8, while RawXml keeps
    // the original Latin-1 bytes.
    const std::string latin1 =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Invoice><ID>M\xFCller-\xC4" "1</ID></Invoice>";
    const auto fromLatin1 = LoadInvoice(WriteScratchFile("latin1.xml", latin1));
    EXPECT_EQ(fromLatin1->Number, "Müller-Ä1");
    EXPECT_EQ(std::string(fromLatin1->RawXml.begin(), fromLatin1->RawXml.end()), latin1);

    // There is no encoding declaration, so the leading U+FEFF is the only hint. Each code unit is
    // written low byte first. Every character here lies in the Basic Multilingual Plane and fits
    // one char16_t.
    const std::u16string text = u"\uFEFF<Invoice><ID>Grüße-1</ID></Invoice>";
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
    std::string utf16be;
    for (char16_t c : text) {
        utf16be.push_back(static_cast<char>(c >> 8));
        utf16be.push_back(static_cast<char>(c & 0xFF));
    }
    EXPECT_EQ(LoadErrorOfText("utf16-broken.xml", utf16be),
              "Die Datei ist keine gültige XML-Datei: End-Tag passt nicht zum offenen Start-Tag, oder ein Element "
              "ist nicht geschlossen (Zeile 2, Spalte 26)");
}

TEST(InvoiceLoaderSafetyTest, EntityBombIsNeverExpanded)
{
    // lol1 holds ten references to lol, and each further level holds ten references to the one
    // before it. Fully expanded, lol9 is 10^9 copies of "lol".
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
    const auto invoice = LoadInvoice(WriteScratchFile("bomb.xml", bomb));
    EXPECT_EQ(invoice->Number, "B-1");
    // The reference is kept as written: expanded it would be a thousand million characters.
    EXPECT_EQ(invoice->Notes, std::vector<std::string>{"&lol9;"});
}

// One entity points at a scratch file with known text, the other at a system file. The invoice
// number must keep both references as literal text, and neither file's content may appear in it.
TEST(InvoiceLoaderSafetyTest, ExternalEntityIsNeverRead)
{
    const std::string secret = WriteScratchFile("secret.txt", "GEHEIM");
    const std::string xxe = "<?xml version=\"1.0\"?>\n<!DOCTYPE rsm:CrossIndustryInvoice [\n"
                            "  <!ENTITY xxe SYSTEM \"file://" + secret + "\">\n"
                            "  <!ENTITY pw SYSTEM \"file:///etc/passwd\">\n]>\n" + std::string(kCiiHead) + "<rsm:ExchangedDocument><ram:ID>&xxe;X-1&pw;</ram:ID>" +
                            "</rsm:ExchangedDocument></rsm:CrossIndustryInvoice>\n";
    const auto invoice = LoadInvoice(WriteScratchFile("xxe.xml", xxe));
    EXPECT_EQ(invoice->Number, "&xxe;X-1&pw;");
    EXPECT_EQ(invoice->Number.find("GEHEIM"), std::string::npos);
    EXPECT_EQ(invoice->Number.find("root:"), std::string::npos);
}

}  // namespace
