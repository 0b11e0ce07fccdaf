// The structure of a written file: fixed object numbers, catalog, name tree, embedded
// files, cross-reference table and trailer, and how saving fails.
#include "pdf/Deflate.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfFont.h"
#include "pdf/SrgbProfile.h"

#include "PdfTestFiles.h"
#include "RunProcess.h"
#include "SharedPaths.h"
#include "TestFont.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The text of object N, from "N 0 obj\n" to "endobj\n" inclusive.
std::string ObjectText(const std::string& pdf, int n)
{
    // The leading newline anchors the match at the start of a line, so object 1 is not found
    // inside "11 0 obj" or "21 0 obj": "\n11 0 obj\n" has "1" rather than "\n" before "1 0 obj".
    const std::string head = "\n" + std::to_string(n) + " 0 obj\n";
    const std::size_t start = pdf.find(head);
    // An object that is not there gives an empty string, so the EXPECT_EQ that compares it fails
    // instead of the helper reading past the text.
    if (start == std::string::npos)
        return "";
    const std::size_t end = pdf.find("endobj\n", start);
    // start + 1 skips the anchoring newline, and end + 7 takes in all of "endobj\n". Example: if
    // the head starts at 100 and "endobj" at 150, the result is 56 characters from index 101, up
    // to and including the newline at 156.
    return pdf.substr(start + 1, end + 7 - start - 1);
}

// The first characters of a text, as many as the expected prefix has.
std::string Head(const std::string& text, const std::string& expected)
{
    // substr from position 0 never throws; a text shorter than the prefix comes back shorter and
    // compares unequal.
    return text.substr(0, expected.size());
}

// Returns the raw stream bytes between the dictionary's closing ">>\nstream\n" and the last
// "\nendstream\n" of the object text.
std::string StreamBody(const std::string& object)
{
    // 10 is the length of ">>\nstream\n", so the body begins right after its newline.
    const std::size_t start = object.find(">>\nstream\n") + 10;
    // rfind searches back from the end, so the object's own bytes before the marker are not
    // scanned for it.
    const std::size_t end = object.rfind("\nendstream\n");
    return object.substr(start, end - start);
}

// Only as many characters as the expected text has are compared, so lengths and offsets that
// follow it may vary.
#define EXPECT_HEAD(text, expected) EXPECT_EQ(Head(text, expected), expected)

// Each test gets a scratch folder holding a generated monospaced test font, and a document whose
// clock is fixed.
class PdfFileWriter : public testing::Test {
protected:
    void SetUp() override
    {
        Dir = ScratchFolder("pdf");
        FontPath = WriteTestFont(Dir / "Mono Test.ttf", BuildTestFont(MonospacedSpec()));
        // With the fixed clock every date in the file is the same on each run,
        // (D:20250301143000+01'00'), which the byte-identical comparison in
        // SavesTheSameBytesForTheSameClockAndAnIdPerFileName depends on.
        Doc.Clock = FixedTimestamp;
    }

    // Writes through SaveToFile and reads the file back, so the checks apply to the bytes on disk;
    // the file name is part of what is saved, since the /ID depends on it.
    std::string Save(const std::string& name)
    {
        const fs::path path = Dir / name;
        Doc.SaveToFile(path.string());
        return ReadTextFile(path);
    }

    // Called last in a test: without qpdf the test reports itself skipped rather than passed.
    void CheckWithQpdf(const std::string& name)
    {
        // GTEST_SKIP returns only from this helper, not from the test that calls it, which is why
        // the call has to come last.
        if (!programAvailable("qpdf"))
            GTEST_SKIP() << "qpdf not installed; " << name << " was not checked";
        const ProcessResult check = runProcess({"qpdf", "--check", (Dir / name).string()});
        // qpdf exits with 0 only when it finds neither errors nor warnings; its output is printed
        // when the check fails.
        EXPECT_EQ(check.exitCode, 0) << check.output;
    }

    fs::path Dir;
    fs::path FontPath;
    TPdfDocument Doc;
};

// Objects 1 to 6 are fixed: catalog, pages, info, metadata, sRGB profile and output intent. Fonts
// follow at 7 to 11, then one stream and filespec pair per attachment (12/13, 14/15), then the
// page (16) and its content (17).
TEST_F(PdfFileWriter, NumbersObjectsAndSortsTheNameTree)
{
    TPdfFont* regular = Doc.AddFont(FontPath.string(), false);
    // The same file added again as bold adds no second set of font objects.
    Doc.AddFont(FontPath.string(), true);
    std::string xml = "<a>";
    // The repeated element makes the XML compressible: 3 + 50 × 8 + 4 = 407 bytes, the /Size
    // checked in object 12.
    for (int i = 0; i < 50; ++i)
        xml += "<b>x</b>";
    xml += "</a>";
    Doc.AddAttachment("factur-x.xml", "text/xml", "Rechnungsdaten", "Alternative", TBytes(xml.begin(), xml.end()));
    Doc.AddAttachment("Anhang.pdf", "application/pdf", "Anlage", "Supplement", TBytes(5000, 'x'));
    Doc.NewPage();
    Doc.SetFont(regular, 10);
    Doc.TextOut(20, 30, "Rechnung");
    const std::string pdf = Save("structure.pdf");

    EXPECT_HEAD(pdf, "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
    // /AF keeps the order in which attachments were added (13, then 15). The /Names array is
    // sorted by key, and "Anhang.pdf" comes before "factur-x.xml" because "A" sorts before "f".
    EXPECT_EQ(ObjectText(pdf, 1),
              "1 0 obj\n<< /Type /Catalog /Pages 2 0 R /Metadata 4 0 R /OutputIntents [6 0 R] /Lang (de-DE) "
              "/ViewerPreferences << /DisplayDocTitle true >> /AF [13 0 R 15 0 R] /Names << /EmbeddedFiles << "
              "/Names [(Anhang.pdf) 15 0 R (factur-x.xml) 13 0 R] >> >> >>\nendobj\n");
    EXPECT_EQ(ObjectText(pdf, 2), "2 0 obj\n<< /Type /Pages /Kids [16 0 R] /Count 1 >>\nendobj\n");
    EXPECT_EQ(ObjectText(pdf, 6),
              "6 0 obj\n<< /Type /OutputIntent /S /GTS_PDFA1 /OutputConditionIdentifier (sRGB IEC61966-2.1) "
              "/Info (sRGB IEC61966-2.1) /DestOutputProfile 5 0 R >>\nendobj\n");
    // One face (a direct path serves regular and bold alike), drawn with: five font objects.
    const std::string type0 = ObjectText(pdf, 7);
    // 11 skips "/BaseFont /"; the 15 characters are a six-letter tag, "+" and the eight letters of
    // "MonoTest".
    const std::string name = type0.substr(type0.find("/BaseFont /") + 11, 15);
    EXPECT_EQ(name.substr(6), "+MonoTest") << "a six-letter subset tag, then the font's name";
    EXPECT_EQ(name.substr(0, 6).find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << name;
    EXPECT_EQ(type0, "7 0 obj\n<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                         " /Encoding /Identity-H /DescendantFonts [8 0 R] /ToUnicode 11 0 R >>\nendobj\n");
    // /W lists eight widths for CIDs 0 to 7: 300 for CID 0 and 500 for each of the seven distinct
    // letters of "Rechnung".
    EXPECT_EQ(ObjectText(pdf, 8), "8 0 obj\n<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                                      " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> "
                                      "/FontDescriptor 9 0 R /W [0 [300 500 500 500 500 500 500 500]] "
                                      "/CIDToGIDMap /Identity >>\nendobj\n");
    EXPECT_EQ(ObjectText(pdf, 9),
              "9 0 obj\n<< /Type /FontDescriptor /FontName /" + name +
                  " /Flags 4 /FontBBox [-100 -200 1000 900] "
                  "/ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 800 /StemV 80 /FontFile2 10 0 R >>\nendobj\n");
    // Only the prefix is compared, because /Length1, the font program's size, follows it.
    EXPECT_HEAD(ObjectText(pdf, 10), "10 0 obj\n<< /Length1 ");
    // The ToUnicode stream is compressed and has to be inflated first. Its seven bfchar entries
    // map CID 1 to "R" and CID 2 to "e", in order of first use.
    const std::string toUnicode = Inflate(StreamBody(ObjectText(pdf, 11)));
    EXPECT_NE(toUnicode.find("7 beginbfchar\n<0001> <0052>\n<0002> <0065>\n"), std::string::npos) << toUnicode;

    const std::string fileStream = ObjectText(pdf, 12);
    // The MIME type becomes a PDF name in which "/" is written as #2F.
    EXPECT_HEAD(fileStream,
                "12 0 obj\n<< /Type /EmbeddedFile /Subtype /text#2Fxml /Params << /ModDate (D:20250301143000+01'00') "
                "/Size 407 >> /Filter /FlateDecode /Length ");
    EXPECT_EQ(Inflate(StreamBody(fileStream)), xml);
    // /F holds the plain name. /UF and /Desc hold the name and description as hex UTF-16BE with
    // the FEFF byte-order mark.
    EXPECT_EQ(ObjectText(pdf, 15),
              "15 0 obj\n<< /Type /Filespec /F (Anhang.pdf) /UF <FEFF0041006E00680061006E0067002E007000640066> "
              "/Desc <FEFF0041006E006C006100670065> /AFRelationship /Supplement /EF << /F 14 0 R /UF 14 0 R >> "
              ">>\nendobj\n");
    // The MediaBox is A4 in points.
    EXPECT_EQ(ObjectText(pdf, 16),
              "16 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.28 841.89] /Resources << /ProcSet [/PDF "
              "/Text /ImageC /ImageB] /Font << /F1 7 0 R >> >> /Contents 17 0 R >>\nendobj\n");
    const std::string content = ObjectText(pdf, 17);
    EXPECT_HEAD(content, "17 0 obj\n<<  /Filter /FlateDecode /Length ");
    // Positions are millimetres from the top left. Example: x = 20 × 72 / 25.4 = 56.693. y =
    // 841.89 − 30 × 72 / 25.4 = 841.89 − 85.039 = 756.851. The CIDs repeat 0005 for the second
    // "n".
    EXPECT_EQ(Inflate(StreamBody(content)),
              "BT /F1 10 Tf 56.693 756.851 Td <00010002000300040005000600050007> Tj ET\n");
    EXPECT_HEAD(ObjectText(pdf, 4), "4 0 obj\n<< /Type /Metadata /Subtype /XML /Length ");
    CheckWithQpdf("structure.pdf");
}

TEST_F(PdfFileWriter, WritesAnExactCrossReferenceTable)
{
    Doc.AddFont(FontPath.string(), false);
    Doc.AddFont(FontPath.string(), true);
    Doc.AddAttachment("factur-x.xml", "text/xml", "", "Alternative", TBytes{'x'});
    Doc.NewPage();
    Doc.Producer = "P";
    const std::string pdf = Save("xref.pdf");

    // Fonts nothing was drawn with are left out: objects 1 to 6, the file and its specification, the page.
    const std::size_t xref = pdf.rfind("xref\n0 11\n");
    ASSERT_NE(xref, std::string::npos);
    const std::size_t startxref = pdf.rfind("startxref\n");
    // The number after startxref must be the exact byte offset of the "xref" keyword.
    EXPECT_EQ(pdf.substr(startxref + 10), std::to_string(xref) + "\n%%EOF\n");
    const std::size_t entries = xref + 10;
    // Each entry is exactly 20 bytes: a 10-digit offset, a space, a 5-digit generation, a space,
    // the flag and CR LF. Entry 0 heads the free list with generation 65535.
    EXPECT_EQ(pdf.substr(entries, 20), "0000000000 65535 f\r\n");
    for (int k = 1; k < 11; ++k) {
        const std::string entry = pdf.substr(entries + 20 * k, 20);
        ASSERT_EQ(entry.substr(10), " 00000 n\r\n") << k;
        const std::size_t offset = std::stoul(entry.substr(0, 10));
        // Each in-use offset has to point at the first byte of "k 0 obj\n", not merely near it.
        EXPECT_EQ(pdf.substr(offset, std::to_string(k).size() + 7), std::to_string(k) + " 0 obj\n") << k;
    }
    const std::size_t trailer = entries + 20 * 11;
    EXPECT_HEAD(pdf.substr(trailer), "trailer\n<< /Size 11 /Root 1 0 R /Info 3 0 R /ID [<");
    // Empty fields are written as a bare byte-order mark, <FEFF>, and the Producer "P" becomes
    // <FEFF0050>.
    EXPECT_EQ(ObjectText(pdf, 3),
              "3 0 obj\n<< /Title <FEFF> /Author <FEFF> /Subject <FEFF> /Keywords <FEFF> /Creator "
              "<FEFF005400650073007300610072006F> /Producer <FEFF0050> /CreationDate (D:20250301143000+01'00') "
              "/ModDate (D:20250301143000+01'00') >>\nendobj\n");
}

TEST_F(PdfFileWriter, SavesTheSameBytesForTheSameClockAndAnIdPerFileName)
{
    Doc.AddFont(FontPath.string(), false);
    Doc.Title = "Rechnung 1";
    const std::string first = Save("same-a.pdf");
    // Saving the same document again over the same file gives the same bytes, so the earlier save
    // leaves nothing behind that changes the next one.
    EXPECT_EQ(Save("same-a.pdf"), first);
    const std::string other = Save("same-b.pdf");
    EXPECT_EQ(first.size(), other.size());
    EXPECT_NE(first, other);
    const std::size_t id = first.find("/ID [<");
    // The /ID array holds two equal 32-digit uppercase hex strings. The first starts 6 characters
    // after "/ID [<", and the second 41 characters after, past the "> <" between them.
    EXPECT_EQ(first.substr(id + 6, 32), first.substr(id + 41, 32));
    EXPECT_EQ(first.substr(id + 6, 32).find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST_F(PdfFileWriter, AddsOnePageToAnEmptyDocumentAndLeavesOutEmptyEntries)
{
    // The document has no page before saving; PageCount reads 1 afterwards, and with nothing else
    // added that page becomes object 7, right after the six fixed objects.
    const std::string pdf = Save("empty.pdf");
    EXPECT_EQ(Doc.PageCount(), 1);
    EXPECT_EQ(ObjectText(pdf, 2), "2 0 obj\n<< /Type /Pages /Kids [7 0 R] /Count 1 >>\nendobj\n");
    EXPECT_EQ(ObjectText(pdf, 1).find("/AF"), std::string::npos);
    EXPECT_EQ(ObjectText(pdf, 1).find("/Names"), std::string::npos);
    EXPECT_EQ(pdf.find("/XObject"), std::string::npos);
    // The page still gets an empty /Font dictionary, while /AF, /Names and /XObject are left out
    // entirely.
    EXPECT_NE(pdf.find("/Font << >>"), std::string::npos);
    CheckWithQpdf("empty.pdf");
}

TEST_F(PdfFileWriter, KeepsValuesFromOutsideFromChangingThePdfSyntax)
{
    // A MIME type with spaces, a name with non-ASCII letters and parentheses, and a title
    // containing ")" and ">>" must each stay inside their own PDF value.
    Doc.AddAttachment("Größe (1).xml", "text/xml /JS (x)", "Beschreibung", "Data", TBytes{'a'});
    Doc.Title = "Ende) >> /OpenAction";
    const std::string pdf = Save("hostile.pdf");
    // An unusable MIME type falls back to application/octet-stream.
    EXPECT_NE(pdf.find("/Subtype /application#2Foctet-stream /Params"), std::string::npos);
    // In /F the two non-ASCII letters each become "_" and the parentheses are escaped with
    // backslashes.
    EXPECT_NE(pdf.find("<< /Type /Filespec /F (Gr__e \\(1\\).xml) /UF <FEFF00470072"), std::string::npos);
    EXPECT_NE(pdf.find("/Names [<FEFF0047007200F600DF00650020002800310029002E0078006D006C> 8 0 R]"), std::string::npos);
    // The title is written as a hex string, so its ")" and ">>" cannot end it, and the word never
    // appears as text in the info object.
    EXPECT_EQ(ObjectText(pdf, 3).find("/OpenAction"), std::string::npos);
    CheckWithQpdf("hostile.pdf");
}

// An attachment that deflating does not shrink (a JPEG, a ZIP) is stored as it is; others are
// compressed (text that shrinks only a little, like Base64, at the fast level), and all read back
// byte for byte.
TEST_F(PdfFileWriter, StoresIncompressibleAttachmentsUnfiltered)
{
    // A fixed-seed linear congruential generator gives the same bytes on every run. Its top byte
    // is taken because the low bits of such a generator repeat with short periods.
    TBytes noise(200000);
    std::uint32_t state = 12345;
    for (std::uint8_t& b : noise) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string base64;
    // b & 63 picks one of 64 digits, so each character carries 6 bits. Deflate can shrink that to
    // roughly three quarters, below the 160,000 checked for 200,000 characters.
    for (std::uint8_t b : noise)
        base64 += digits[b & 63];
    Doc.AddAttachment("scan.jpg", "image/jpeg", "", "Supplement", noise);
    Doc.AddAttachment("liste.csv", "text/csv", "", "Supplement", TBytes(200000, ';'));
    Doc.AddAttachment("anhang.xml", "text/xml", "", "Supplement", TBytes(base64.begin(), base64.end()));
    const std::string pdf = Save("stored.pdf");
    // Attachments take stream and filespec pairs in order of adding: scan.jpg 7/8, liste.csv 9/10,
    // anhang.xml 11/12.
    const std::string text = ObjectText(pdf, 11);
    EXPECT_NE(text.find("/Size 200000 >> /Filter /FlateDecode /Length "), std::string::npos) << text.substr(0, 200);
    EXPECT_LT(StreamBody(text).size(), 160000u);
    EXPECT_EQ(Inflate(StreamBody(text)), base64);
    const std::string stored = ObjectText(pdf, 7);
    // No /Filter, and /Length equal to /Size: the noise is stored exactly as given.
    EXPECT_HEAD(stored,
                "7 0 obj\n<< /Type /EmbeddedFile /Subtype /image#2Fjpeg /Params << /ModDate "
                "(D:20250301143000+01'00') /Size 200000 >> /Length 200000 >>");
    EXPECT_EQ(StreamBody(stored), std::string(noise.begin(), noise.end()));
    const std::string packed = ObjectText(pdf, 9);
    EXPECT_NE(packed.find("/Filter /FlateDecode /Length "), std::string::npos) << packed.substr(0, 200);
    EXPECT_EQ(Inflate(StreamBody(packed)), std::string(200000, ';'));
    CheckWithQpdf("stored.pdf");
}

// Name-tree keys keep the real name and stay unique: names that differ only in umlauts used to
// get one key, and a repeated name would hide a document from viewers.
TEST_F(PdfFileWriter, NameTreeKeysAreTheRealNamesAndUnique)
{
    // The two "b.txt" entries test that a repeated name gets a distinct key.
    for (const char* name : {"Prüfung.txt", "Präfung.txt", "b.txt", "b.txt"})
        Doc.AddAttachment(name, "text/plain", "", "Supplement", TBytes{'x'});
    const std::string catalog = ObjectText(Save("names.pdf"), 1);
    // The second "b.txt" gets " (2)", with escaped parentheses. Keys sort by their encoded bytes:
    // plain strings first, then the FEFF hex strings, where "ä" (E4) comes before "ü" (FC).
    // Objects follow the order of adding: Prüfung 8, Präfung 10, b 12 and 14.
    EXPECT_NE(catalog.find("/Names [(b.txt) 12 0 R (b.txt \\(2\\)) 14 0 R "
                           "<FEFF0050007200E400660075006E0067002E007400780074> 10 0 R "
                           "<FEFF0050007200FC00660075006E0067002E007400780074> 8 0 R]"),
              std::string::npos)
        << catalog;
    CheckWithQpdf("names.pdf");
}

// What an invoice puts into metadata and file specifications cannot break PDF/A: a MIME type
// that is none, characters XML forbids (Info and XMP must agree), strings beyond 32,767 bytes.
TEST_F(PdfFileWriter, MetadataAndMimeTypesStayWithinPdfaRules)
{
    // Parameters after ";" are dropped. A type without the form type/subtype, including an empty
    // one or one with nothing after "/", becomes application/octet-stream.
    const std::pair<std::string, std::string> mimes[] = {{"Tabelle (CSV)", "application#2Foctet-stream"},
                                                         {"text/csv; charset=utf-8", "text#2Fcsv"},
                                                         {"application/pdf", "application#2Fpdf"},
                                                         {"", "application#2Foctet-stream"},
                                                         {"text/", "application#2Foctet-stream"}};
    for (const auto& [mime, subtype] : mimes)
        Doc.AddAttachment("a.txt", mime, "", "Data", TBytes{'x'});
    // U+FFFF and the control character 0x01 are dropped, leaving "R-1" in both the Info dictionary
    // and the XMP.
    Doc.Title = "R-1\uFFFF\x01";
    // 17,000 letters plus an emoji that takes two UTF-16 units are cut to 8,000 units. The cut
    // never splits a character, and the emoji lies beyond it.
    Doc.Author = std::string(17000, 'A') + "\U0001F600";
    Doc.NewPage();
    Doc.SetFont(Doc.AddFont(FontPath.string(), false), 10);
    Doc.TextOut(0, 0, std::string(40000, 'x'));
    const std::string pdf = Save("limits.pdf");
    for (std::size_t i = 0; i < std::size(mimes); ++i)
        EXPECT_NE(ObjectText(pdf, 7 + 5 + 2 * static_cast<int>(i)).find("/Subtype /" + mimes[i].second + " /Params"),
                  std::string::npos)
            << mimes[i].first;
    const std::string info = ObjectText(pdf, 3);
    EXPECT_NE(info.find("/Title <FEFF0052002D0031> "), std::string::npos) << info.substr(0, 80);
    const std::size_t author = info.find("/Author <");
    // 9 is the length of "/Author <"; the count is hex digits: 4 for the byte-order mark plus 4
    // per unit.
    EXPECT_EQ(info.find('>', author) - author - 9, 4u + 4u * 8000) << "8,000 UTF-16 units, whole characters";
    EXPECT_NE(pdf.find("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">R-1</rdf:li>"), std::string::npos);
    EXPECT_NE(pdf.find("<rdf:li>" + std::string(8000, 'A') + "</rdf:li>"), std::string::npos);
    const std::string content = Inflate(StreamBody(ObjectText(pdf, 23)));
    std::size_t longest = 0;
    // For each hex string the number of digits between "<" and ">" is measured; half of it is the
    // string's byte count.
    for (std::size_t at = content.find('<'); at != std::string::npos; at = content.find('<', at + 1))
        longest = std::max(longest, content.find('>', at) - at - 1);
    EXPECT_LE(longest / 2, 32767u);
    // 40,000 glyphs at four hex digits each need 160,000 digits, so the text must have been split
    // across several strings, none longer than 32,767 bytes.
    EXPECT_EQ(content.size() > 160000, true);
    CheckWithQpdf("limits.pdf");
}

// The colour profile is built into the program and embedded from memory: no file is written
// where another user could put one in its place.
TEST_F(PdfFileWriter, EmbedsTheBuiltInProfileWithoutWritingAFile)
{
    const fs::path temp = Dir / "tmp";
    fs::create_directories(temp);
    // During the save TMPDIR points at an empty folder of the test's own; if that folder is still
    // empty afterwards, no temporary file was written there.
    const char* saved = std::getenv("TMPDIR");
    setenv("TMPDIR", temp.c_str(), 1);
    const std::string pdf = Save("profile.pdf");
    // TMPDIR is put back, or removed if it was unset, so later tests see the original environment.
    saved ? setenv("TMPDIR", saved, 1) : unsetenv("TMPDIR");
    const TBytes& profile = SrgbIccProfile();
    // Object 5 holds the profile compressed; inflated, it must equal the built-in bytes exactly.
    EXPECT_EQ(Inflate(StreamBody(ObjectText(pdf, 5))), std::string(profile.begin(), profile.end()));
    EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(PdfFileWriter, ReportsATargetThatCannotBeCreatedAndLeavesNoTemporaryFile)
{
    const fs::path target = Dir / "no-such-folder" / "x.pdf";
    try {
        Doc.SaveToFile(target.string());
        // Reached only if saving into a missing folder did not throw.
        FAIL() << "saved into a missing folder";
    } catch (const EPdfFileWriteError& e) {
        // The message names the target path in full.
        EXPECT_EQ(std::string(e.what()), "Datei kann nicht geschrieben werden: " + target.string());
    }
    const fs::path folderTarget = Dir / "a-folder.pdf";
    fs::create_directories(folderTarget);
    // A folder standing where the file should go is refused with the same error type.
    EXPECT_THROW(Doc.SaveToFile(folderTarget.string()), EPdfFileWriteError);

    Save("replaced.pdf");
    // An existing file with different content is overwritten completely by the next save.
    WriteBytes(Dir / "replaced.pdf", TBytes{'o', 'l', 'd'});
    const std::string pdf = Save("replaced.pdf");
    EXPECT_HEAD(pdf, "%PDF-1.7");
    // No file whose name contains ".pdf." is left in the folder after these saves, whether they
    // succeeded or failed.
    for (const auto& entry : fs::directory_iterator(Dir))
        EXPECT_EQ(entry.path().filename().string().find(".pdf."), std::string::npos) << entry.path();
}

}  // namespace
