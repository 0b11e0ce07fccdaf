/*
 * Runs ConvertFile on fixture invoices and checks the result record and the PDF written to a
 * scratch folder. When poppler's command-line tools are installed, it also checks the files and
 * text inside the PDF. The Convert fixture sends output to a fresh folder with source embedding
 * on, and tests adjust FOptions before each call. Failure cases check that the message names its
 * cause and that no file remains. Other cases cover name clashes, long names, foreign scripts,
 * unwritable targets and parallel writers.
 */
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "RunProcess.h"
#include "ReadTextFile.h"
#include "ScratchFolder.h"
#include "SharedPaths.h"
#include "base/DateTime.h"
#include "convert/Converter.h"
#include "convert/WriteFailure.h"

namespace fs = std::filesystem;

namespace {

std::string Fixture(const std::string& name)
{
    return (testpaths::sourceDir() / "tests" / "fixtures" / "convert" / name).string();
}

// Counts regular files only, in all subfolders, so folders that tests create as obstacles do not
// add to the count.
size_t FileCount(const fs::path& dir)
{
    size_t n = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        n += e.is_regular_file();
    return n;
}

class Convert : public testing::Test {
protected:
    void SetUp() override
    {
        FDir = ScratchFolder("convert");
        FOptions.Pattern = "{Lieferant} - {Art} {Nummer}";
        // Output goes to the scratch folder, never next to the fixtures in the source tree.
        FOptions.OutputDir = FDir.string();
        FOptions.EmbedOriginal = true;
    }

    // The bytes of one embedded file, read back by poppler's pdfdetach.
    std::string Embedded(const std::string& pdf, const std::string& name)
    {
        const fs::path out = FDir / ("extracted-" + name);
        const ProcessResult list = runProcess({"pdfdetach", "-list", pdf});
        // pdfdetach -list prints one "N: name" line per file, so the number is the text between
        // the previous line break and ": name".
        const size_t at = list.output.find(": " + name + "\n");
        if (at == std::string::npos) {
            ADD_FAILURE() << name << " is not embedded:\n" << list.output;
            return {};
        }
        const std::string number =
            list.output.substr(list.output.rfind('\n', at) + 1, at - list.output.rfind('\n', at) - 1);
        ProcessResult r = runProcess({"pdfdetach", "-save", number, "-o", out.string(), pdf});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::string data = ReadTextFile(out);
        // The extracted copy is removed so later FileCount checks see only the PDFs.
        fs::remove(out);
        return data;
    }

    fs::path FDir;
    TConvertOptions FOptions;
};

TEST_F(Convert, PartialUblInvoiceShownAsInvoiceReportsEverything)
{
    FOptions.PartialAsInvoice = true;
    const std::string source = Fixture("partial-ubl.xml");
    TConvertResult r = ConvertFile(source, FOptions);
    ASSERT_TRUE(r.Ok) << r.Message;
    EXPECT_EQ(r.Source, source);
    // The file name follows the pattern of seller, type and number, with "/" in TR-2026/07 turned
    // into "-".
    EXPECT_EQ(r.Target, (FDir / "Holzbau Nord GmbH - Rechnung TR-2026-07.pdf").string());
    // The message reads "source guideline / syntax → ZUGFeRD (profile)".
    EXPECT_EQ(r.Message, "XRechnung 3.0 / UBL 2.1 \u2192 ZUGFeRD (XRECHNUNG)");
    EXPECT_EQ(r.Number, "TR-2026/07");
    EXPECT_EQ(r.Seller, "Holzbau Nord GmbH");
    EXPECT_EQ(r.Buyer, "Stadt Quenhausen");
    EXPECT_EQ(r.DocType, "Rechnung");
    EXPECT_EQ(r.Syntax, "UBL 2.1");
    EXPECT_EQ(r.Currency, "EUR");
    EXPECT_EQ(r.IssueDate, EncodeDate(2026, 3, 14));
    EXPECT_EQ(r.Amount, 100.0) << "the amount due, not the grand total";
    ASSERT_TRUE(fs::exists(r.Target));

    // Everything above needs no external tool; only the checks of the embedded files are skipped.
    if (!programAvailable("pdfdetach"))
        GTEST_SKIP() << "pdfdetach not installed";
    const std::string cii = Embedded(r.Target, "factur-x.xml");
    EXPECT_NE(cii.find("CrossIndustryInvoice"), std::string::npos);
    EXPECT_NE(cii.find("TR-2026/07"), std::string::npos);
    // A UBL source is embedded as its own file besides the generated CII factur-x.xml.
    EXPECT_EQ(Embedded(r.Target, "xrechnung-ubl.xml"), ReadTextFile(source)) << "the UBL source is embedded as well";
}

TEST_F(Convert, PartialInvoiceKeepsItsTypeByDefault)
{
    TConvertResult r = ConvertFile(Fixture("partial-ubl.xml"), FOptions);
    ASSERT_TRUE(r.Ok) << r.Message;
    // Without PartialAsInvoice, the partial invoice keeps its own type both in DocType and in the
    // file name.
    EXPECT_EQ(r.DocType, "Teilrechnung");
    EXPECT_EQ(fs::path(r.Target).filename(), "Holzbau Nord GmbH - Teilrechnung TR-2026-07.pdf");
}

TEST_F(Convert, CiiSourceIsEmbeddedByteForByte)
{
    const std::string source = Fixture("invoice-cii.xml");
    TConvertResult r = ConvertFile(source, FOptions);
    ASSERT_TRUE(r.Ok) << r.Message;
    EXPECT_EQ(r.Message, "EN 16931 / UN/CEFACT CII \u2192 ZUGFeRD (EN 16931)");
    EXPECT_EQ(r.Amount, 1190.0);
    if (!programAvailable("pdfdetach"))
        GTEST_SKIP() << "pdfdetach not installed";
    // A CII source needs no conversion, so its exact bytes become factur-x.xml.
    EXPECT_EQ(Embedded(r.Target, "factur-x.xml"), ReadTextFile(source));
}

// The same invoice naming the ZUGFeRD 1 comfort guideline: the PDF declares EN 16931, and the
// embedded copy names that level and differs from the source in nothing else.
TEST_F(Convert, ZugferdOneComfortSourceIsEmbeddedWithTheEn16931Guideline)
{
    std::string xml = ReadTextFile(Fixture("invoice-cii.xml"));
    const std::string en16931 = "<ram:ID>urn:cen.eu:en16931:2017</ram:ID>";
    ASSERT_NE(xml.find(en16931), std::string::npos);
    const std::string original = xml;
    // Only the guideline ID changes, so any other difference in the embedded copy would show up
    // against original.
    xml.replace(xml.find(en16931), en16931.size(),
                "<ram:ID>urn:ferd:CrossIndustryDocument:invoice:1p0:comfort</ram:ID>");
    const fs::path source = FDir / "comfort.xml";
    std::ofstream(source, std::ios::binary) << xml;

    TConvertResult r = ConvertFile(source.string(), FOptions);
    ASSERT_TRUE(r.Ok) << r.Message;
    // The message keeps the source's own guideline ID, while the profile in brackets is EN 16931.
    EXPECT_EQ(r.Message,
              "urn:ferd:CrossIndustryDocument:invoice:1p0:comfort / UN/CEFACT CII \u2192 ZUGFeRD (EN 16931)");
    if (!programAvailable("pdfdetach"))
        GTEST_SKIP() << "pdfdetach not installed";
    EXPECT_EQ(Embedded(r.Target, "factur-x.xml"), original);
}

struct TBadInput {
    const char* File;
    // When Exact is false, Message only has to start with this text.
    const char* Message;  // exact text, or the start of the loader's own text
    bool Exact;
};

void PrintTo(const TBadInput& c, std::ostream* os)
{
    *os << c.File;
}

class BadInput : public Convert, public testing::WithParamInterface<TBadInput> {};

TEST_P(BadInput, FailsWithItsMessageAndWritesNothing)
{
    const TBadInput& c = GetParam();
    // "missing.xml" stands for a path in the empty scratch folder, so it cannot exist.
    const std::string source = std::string(c.File) == "missing.xml" ? (FDir / "missing.xml").string() : Fixture(c.File);
    TConvertResult r = ConvertFile(source, FOptions);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Source, source);
    if (c.Exact)
        EXPECT_EQ(r.Message, c.Message);
    else
        EXPECT_EQ(r.Message.rfind(c.Message, 0), 0u) << r.Message;
    EXPECT_EQ(r.Target, "");
    // Not even a partly written or temporary file may remain.
    EXPECT_EQ(FileCount(FDir), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, BadInput,
                         testing::Values(TBadInput{"missing.xml", "Datei nicht gefunden.", true},
                                         TBadInput{"no-lines-ubl.xml", "Die Rechnung enth\u00e4lt keine Positionen.",
                                                   true},
                                         TBadInput{"not-an-invoice.xml", "Keine X-Rechnung", false},
                                         TBadInput{"broken.xml", "Die Datei ist keine g\u00fcltige XML-Datei", false}),
                         [](const auto& info) { return CaseName({info.param.File}); });

// Cross-border invoices: names, addresses, item names and notes in Polish, Czech, Greek, Turkish
// and Russian come back out of the PDF exactly, with every font an embedded subset with a text map.
TEST_F(Convert, ForeignTextComesBackExactlyFromSubsetFonts)
{
    if (!programAvailable("pdftotext") || !programAvailable("pdffonts"))
        GTEST_SKIP() << "poppler-utils is not installed";
    const std::map<std::string, std::vector<std::string>> cases = {
        {"pl",
         {"Fabryka Mebli Łódź Sp. z o.o.", "ul. Piotrkowska 12", "90-926 Łódź", "Przedsiębiorstwo Handlowe „Żółw” S.A.",
          "ul. Świętokrzyska 3", "12345 Gdańsk", "Krzesło dębowe, ręcznie szlifowane",
          "Zapłata w ciągu 14 dni – dziękujemy za współpracę"}},
        {"cs",
         {"Dřevařské závody Česká Třebová s.r.o.", "Náměstí Míru 7", "591 01 Žďár nad Sázavou",
          "Účetní kancelář Šťastný a syn", "Vinohradská 1234/56", "12345 Praha 2", "Dubový stůl, ručně broušený",
          "Splatnost 14 dní – děkujeme za spolupráci"}},
        {"el",
         {"Ελληνικά Έπιπλα Α.Ε.", "Οδός Ερμού 25", "105 63 Αθήνα", "Εμπορική Θεσσαλονίκης Ο.Ε.", "Λεωφόρος Νίκης 4",
          "12345 Θεσσαλονίκη", "Δρύινη καρέκλα, χειροποίητη", "Πληρωμή εντός 14 ημερών – ευχαριστούμε"}},
        {"tr",
         {"Şişecam Mobilya A.Ş.", "İstiklal Caddesi 34", "34433 İstanbul", "Çağdaş Ofis Ürünleri Ltd. Şti.",
          "Atatürk Bulvarı 19", "12345 Ankara", "Meşe sandalye, el işçiliği",
          "Ödeme 14 gün içinde – işbirliğiniz için teşekkürler"}},
        {"ru",
         {"ООО «Мебельная фабрика»", "ул. Тверская 15", "125009 Москва", "АО «Торговый дом Север»",
          "Невский проспект 28", "12345 Санкт-Петербург", "Дубовый стул ручной работы",
          "Оплата в течение 14 дней – спасибо за сотрудничество"}},
    };
    for (const auto& [language, texts] : cases) {
        const std::string source =
            (testpaths::sourceDir() / "tests" / "fixtures" / "convert-foreign" / ("foreign-" + language + ".xml"))
                .string();
        const TConvertResult r = ConvertFile(source, FOptions);
        ASSERT_TRUE(r.Ok) << language << ": " << r.Message;
        // The foreign texts must not cause any warnings either.
        EXPECT_EQ(r.Warnings, std::vector<std::string>{}) << language;
        const std::string text = runProcess({"pdftotext", "-raw", "-enc", "UTF-8", r.Target, "-"}).output;
        for (const std::string& expected : texts)
            EXPECT_NE(text.find(expected), std::string::npos) << language << ": " << expected << "\n" << text;
        // A '?' in the extracted text would mean a character was replaced, and none of the
        // expected texts contains one.
        EXPECT_EQ(text.find('?'), std::string::npos) << language;
        const std::string fonts = runProcess({"pdffonts", r.Target}).output;
        // For each CID TrueType row, the text after "Identity-H" (10 characters) and its blanks
        // must read "yes yes yes", which are pdffonts' embedded, subset and text-map columns.
        for (std::size_t row = fonts.find("CID TrueType"); row != std::string::npos;
             row = fonts.find("CID TrueType", row + 1))
            EXPECT_EQ(fonts.substr(fonts.find_first_not_of(' ', fonts.find("Identity-H", row) + 10), 11), "yes yes yes")
                << language << "\n"
                << fonts;
        // Without at least one such row the loop above would check nothing.
        EXPECT_NE(fonts.find("CID TrueType"), std::string::npos) << fonts;
    }
}

TEST_F(Convert, InvoiceWithoutLinesStillReportsItsData)
{
    TConvertResult r = ConvertFile(Fixture("no-lines-ubl.xml"), FOptions);
    EXPECT_FALSE(r.Ok);
    // Number, parties and amount are filled in even though the conversion fails.
    EXPECT_EQ(r.Number, "TR-2026/07");
    EXPECT_EQ(r.Seller, "Holzbau Nord GmbH");
    EXPECT_EQ(r.Buyer, "Stadt Quenhausen");
    EXPECT_EQ(r.Amount, 100.0);
}

TEST_F(Convert, MissingOutputFolderIsCreatedWithItsParents)
{
    FOptions.OutputDir = (FDir / "a" / "b" / "c").string();
    TConvertResult r = ConvertFile(Fixture("invoice-cii.xml"), FOptions);
    ASSERT_TRUE(r.Ok) << r.Message;
    // All three missing folder levels are created.
    EXPECT_EQ(fs::path(r.Target).parent_path(), FDir / "a" / "b" / "c");
}

TEST_F(Convert, ExistingTargetIsNumberedOrReplaced)
{
    TConvertResult first = ConvertFile(Fixture("invoice-cii.xml"), FOptions);
    TConvertResult second = ConvertFile(Fixture("invoice-cii.xml"), FOptions);
    ASSERT_TRUE(first.Ok && second.Ok);
    // The second run finds its name taken and adds " (2)".
    EXPECT_EQ(second.Target, (FDir / "Muster Bau GmbH - Rechnung C-100 (2).pdf").string());
    FOptions.Overwrite = true;
    TConvertResult third = ConvertFile(Fixture("invoice-cii.xml"), FOptions);
    ASSERT_TRUE(third.Ok) << third.Message;
    // With Overwrite the third run reuses the first name, so only two files exist.
    EXPECT_EQ(third.Target, first.Target);
    EXPECT_EQ(FileCount(FDir), 2u);
}

// Every failure to write once read "noch in einem anderen Programm geöffnet?"; each cause now says what it is.
TEST_F(Convert, UnwritableTargetNamesItsCauseAndThePath)
{
    const std::string prefix = "Die PDF-Datei konnte nicht geschrieben werden (";
    // A folder where the PDF should go, replaced because of Overwrite.
    FOptions.Overwrite = true;
    // The folder holds a child, so even Overwrite cannot replace it.
    fs::create_directories(FDir / "Muster Bau GmbH - Rechnung C-100.pdf" / "keep");
    TConvertResult blocked = ConvertFile(Fixture("invoice-cii.xml"), FOptions);
    EXPECT_FALSE(blocked.Ok);
    EXPECT_EQ(blocked.Target, (FDir / "Muster Bau GmbH - Rechnung C-100.pdf").string());
    EXPECT_EQ(blocked.Message, prefix + "an ihrer Stelle liegt ein Ordner): " + blocked.Target);
    // The invoice data is still reported although writing failed.
    EXPECT_EQ(blocked.Number, "C-100");

    // A file where the output folder should be.
    std::ofstream(FDir / "plain") << "x";
    // The parent "plain" is a regular file, so the output folder cannot be created.
    FOptions.OutputDir = (FDir / "plain" / "sub").string();
    TConvertResult noFolder = ConvertFile(Fixture("invoice-cii.xml"), FOptions);
    EXPECT_FALSE(noFolder.Ok);
    EXPECT_EQ(noFolder.Message, prefix + "an der Stelle des Zielordners liegt eine Datei): " +
                                    (FDir / "plain" / "sub" / "Muster Bau GmbH - Rechnung C-100.pdf").string());

    // A folder name longer than any filesystem allows.
    FOptions.OutputDir = (FDir / std::string(300, 'o')).string();
    TConvertResult tooLong = ConvertFile(Fixture("invoice-cii.xml"), FOptions);
    EXPECT_FALSE(tooLong.Ok);
    EXPECT_EQ(tooLong.Message, prefix + "der Dateiname oder der Pfad ist zu lang): " + tooLong.Target);
    // The one counted file is "plain"; folders do not count.
    EXPECT_EQ(FileCount(FDir), 1u) << "nothing but the blocking file";
}

TEST(WriteFailure, CausesThatTestsCannotProvokeAsRootHaveTheirOwnWords)
{
    // Both out-of-space codes share one text, and both busy codes keep the "still open in another
    // program?" wording.
    const std::pair<int, const char*> cases[] = {
        {EACCES, "keine Schreibberechtigung im Zielordner"},   {EROFS, "der Datenträger ist schreibgeschützt"},
        {ENOSPC, "kein Platz mehr auf dem Datenträger"},       {EDQUOT, "kein Platz mehr auf dem Datenträger"},
        {ETXTBSY, "noch in einem anderen Programm geöffnet?"}, {EBUSY, "noch in einem anderen Programm geöffnet?"},
    };
    for (const auto& [error, cause] : cases)
        EXPECT_EQ(PdfWriteFailureMessage(error, "/x/R.pdf"),
                  std::string("Die PDF-Datei konnte nicht geschrieben werden (") + cause + "): /x/R.pdf");
}

// Names are capped at 240 bytes; the numbered copies and the temporary file must still fit in 255.
TEST_F(Convert, TenthCopyOfALongNameIsWritten)
{
    std::string longName;
    // 120 × "ä" is 240 bytes in UTF-8, which is the cap on names.
    for (int i = 0; i < 120; ++i)
        longName += "\u00e4";
    FOptions.Pattern = longName;
    TConvertResult last;
    // The first run has no suffix, so the eleventh is " (11)". Its name is 240 + 9 = 249 bytes.
    for (int i = 0; i < 11; ++i)
        last = ConvertFile(Fixture("invoice-cii.xml"), FOptions);
    ASSERT_TRUE(last.Ok) << last.Message;
    EXPECT_EQ(last.Target, (FDir / (longName + " (11).pdf")).string());
    EXPECT_EQ(FileCount(FDir), 11u);
}

TEST_F(Convert, AttachmentThatCannotBeDecodedFailsTheConversionByName)
{
    std::string text = ReadTextFile(Fixture("invoice-cii.xml"));
    // An attachment with malformed Base64 is added to the agreement section of the valid invoice.
    const std::string document =
        "<ram:AdditionalReferencedDocument><ram:IssuerAssignedID>Beleg-7</ram:IssuerAssignedID>"
        "<ram:TypeCode>916</ram:TypeCode><ram:AttachmentBinaryObject mimeCode=\"text/plain\" "
        "filename=\"stunden.txt\">QUJDRA==QUJDRA==</ram:AttachmentBinaryObject></ram:AdditionalReferencedDocument>";
    const size_t at = text.find("</ram:ApplicableHeaderTradeAgreement>");
    ASSERT_NE(at, std::string::npos);
    text.insert(at, document);
    const fs::path source = FDir / "beleg.xml";
    std::ofstream(source, std::ios::binary) << text;
    TConvertResult r = ConvertFile(source.string(), FOptions);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message,
              "Der Anhang \"stunden.txt\" ist nicht lesbar: Seine Base64-Daten sind fehlerhaft, er "
              "k\u00f6nnte nicht eingebettet werden.");
    // The one file is the beleg.xml source written into the folder.
    EXPECT_EQ(FileCount(FDir), 1u) << "no PDF beside the source";
}

TEST_F(Convert, ParallelConversionsToOneNameKeepEveryPdf)
{
    constexpr int Jobs = 6;
    std::vector<std::future<TConvertResult>> jobs;
    for (int i = 0; i < Jobs; ++i)
        jobs.push_back(
            std::async(std::launch::async, [&] { return ConvertFile(Fixture("invoice-cii.xml"), FOptions); }));
    std::set<std::string> targets;
    for (auto& j : jobs) {
        TConvertResult r = j.get();
        EXPECT_TRUE(r.Ok) << r.Message;
        targets.insert(r.Target);
    }
    // Six distinct targets and six files mean no job overwrote another's PDF.
    EXPECT_EQ(targets.size(), static_cast<size_t>(Jobs));
    EXPECT_EQ(FileCount(FDir), static_cast<size_t>(Jobs));
}

}  // namespace
