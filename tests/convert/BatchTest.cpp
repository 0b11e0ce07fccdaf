/*
 * Tests the batch helpers. ExpandInputPaths turns folders into their XML files and keeps given
 * files as they are, and NaturalNameLess orders names. ConvertOptionsFrom maps a TConfig to
 * conversion options, and the status functions build the German progress and summary lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScratchFolder.h"
#include "convert/Batch.h"

namespace fs = std::filesystem;

namespace {

// Writes a one-byte file and returns its path as a string, for use as an input path.
std::string Touch(const fs::path& file)
{
    std::ofstream(file) << "x";
    return file.string();
}

}  // namespace

TEST(BatchFiles, FolderGivesItsXmlFilesInNaturalOrder)
{
    const fs::path dir = ScratchFolder("batch");
    // Only a .xml extension counts, matched regardless of case. .txt and .xml.bak files are
    // skipped, and the folder sub.xml is neither listed nor entered.
    for (const char* name : {"r10.xml", "R2.XML", "r1.xml", "a.xml", "B.xml", "R02.xml", "notes.txt", "x.xml.bak"})
        Touch(dir / name);
    fs::create_directory(dir / "sub.xml");
    Touch(dir / "sub.xml" / "inner.xml");

    std::vector<std::string> names;
    for (const std::string& file : ExpandInputPaths({dir.string()}).Files)
        names.push_back(fs::path(file).filename().string());
    // Letters compare regardless of case and digit runs by value (r1 < R02 < R2 < r10); on equal
    // values the form with more leading zeros comes first.
    EXPECT_EQ(names, (std::vector<std::string>{"a.xml", "B.xml", "r1.xml", "R02.xml", "R2.XML", "r10.xml"}));
}

TEST(BatchFiles, KeepsInputOrderAndDuplicatesAndReportsMissingPaths)
{
    const fs::path dir = ScratchFolder("batch");
    const std::string a = Touch(dir / "a.xml");
    const std::string other = Touch(dir / "b.pdf");
    const std::string missing = (dir / "gone.xml").string();

    // Named files are kept whatever their extension, in the given order and with duplicates; paths
    // that do not exist go only to Missing.
    const TBatchFiles batch = ExpandInputPaths({other, a, missing, a});
    EXPECT_EQ(batch.Files, (std::vector<std::string>{other, a, a})) << "a file is taken whatever its name";
    EXPECT_EQ(batch.Missing, std::vector<std::string>{missing});
}

TEST(BatchFiles, NaturalOrderOfNames)
{
    const struct {
        const char* Before;
        const char* After;
    } cases[] = {
        {"R9.xml", "R10.xml"},         {"r2.xml", "R10.xml"},  {"a.xml", "B.xml"},
        {"Rechnung 7", "rechnung 7a"}, {"R007.xml", "R8.xml"}, {"äpfel", "Öl"},
        {"R01.xml", "R1.xml"},         {"R2.xml", "r2.xml"},   {"99999999999999999999", "100000000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(NaturalNameLess(c.Before, c.After)) << c.Before << " < " << c.After;
        EXPECT_FALSE(NaturalNameLess(c.After, c.Before)) << c.After << " > " << c.Before;
    }
    EXPECT_FALSE(NaturalNameLess("a.xml", "a.xml"));
}

TEST(BatchOptions, FixedFolderCountsOnlyInThatMode)
{
    TConfig config("unused.ini");
    config.Pattern = "{Nummer}";
    config.OutputDir = "/out";
    config.Overwrite = true;
    config.EmbedOriginal = true;
    config.PartialAsInvoice = true;
    config.GiroCode = false;
    config.FontName = "DejaVu Sans";

    config.OutputMode = TOutputMode::omBesideSource;
    const TConvertOptions beside = ConvertOptionsFrom(config);
    // The output folder is passed on only in the fixed-folder mode; an empty OutputDir means next
    // to the source.
    EXPECT_EQ(beside.OutputDir, "");
    EXPECT_EQ(beside.Pattern, "{Nummer}");
    EXPECT_TRUE(beside.Overwrite);
    EXPECT_TRUE(beside.EmbedOriginal);
    EXPECT_TRUE(beside.PartialAsInvoice);
    EXPECT_FALSE(beside.GiroCode);
    EXPECT_EQ(beside.FontName, "DejaVu Sans");

    config.OutputMode = TOutputMode::omFixedFolder;
    EXPECT_EQ(ConvertOptionsFrom(config).OutputDir, "/out");
}

TEST(BatchTexts, StatusLines)
{
    const struct {
        TStatusText Actual;
        const char* Text;
        bool IsError;
    } cases[] = {
        {SummaryText(1, 0, "/out/R 1.pdf"), "ZUGFeRD-PDF erstellt: /out/R 1.pdf", false},
        {SummaryText(3, 0, "/out/R 1.pdf"), "3 ZUGFeRD-PDF-Dateien erstellt.", false},
        {SummaryText(2, 1, "/out/R 1.pdf"), "2 erstellt, 1 nicht umgewandelt \u2013 Meldung siehe Liste.", true},
        {SummaryText(0, 2, "/out/R 1.pdf"), "0 erstellt, 2 nicht umgewandelt \u2013 Meldung siehe Liste.", true},
        {CancelledText(3, 10, 3, 0), "Abgebrochen nach 3 von 10 Dateien: 3 erstellt, 0 nicht umgewandelt.", false},
        {CancelledText(3, 10, 2, 1), "Abgebrochen nach 3 von 10 Dateien: 2 erstellt, 1 nicht umgewandelt.", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Actual.Text, c.Text);
        EXPECT_EQ(c.Actual.IsError, c.IsError) << c.Text;
    }
    // The progress line shows only the file name, not its folder.
    EXPECT_EQ(ProgressText(2, 5, "/in/Rechnung 7.xml"), "Wandle um (2 von 5): Rechnung 7.xml \u2026");
}
