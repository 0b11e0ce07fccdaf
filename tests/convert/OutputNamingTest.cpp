/*
 * Tests how output file names are built from a name pattern and invoice data, and how a free PDF
 * path is chosen. ExpandNamePattern fills placeholders, cleans characters and clips lengths.
 * BuildOutputName adds fallbacks when the expansion comes out empty, and UniqueFileName numbers
 * past occupied paths. TNamingTurn and TReservedTarget, sharing one TTargetRegistry, let parallel
 * jobs take names in the order of their index rather than their timing.
 */
#include <filesystem>
#include <fstream>
#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "ScratchFolder.h"
#include "SharedPaths.h"
#include "convert/OutputNaming.h"
#include "convert/TargetReservation.h"

namespace fs = std::filesystem;

namespace {

// One row of the pattern table. The kind name, the source file and the currency are fixed in the
// test body.
struct TPatternCase {
    const char* Pattern;
    const char* Seller;
    const char* Number;
    const char* Buyer;
    TDateTime Date;
    double Amount;
    const char* Expected;
};

// Makes gtest print a failing case as its pattern.
void PrintTo(const TPatternCase& c, std::ostream* os)
{
    *os << '"' << c.Pattern << '"';
}

class ExpandPattern : public testing::TestWithParam<TPatternCase> {};

TEST_P(ExpandPattern, GivesTheCleanedName)
{
    const TPatternCase& c = GetParam();
    EXPECT_EQ(ExpandNamePattern(c.Pattern, c.Seller, c.Number, "Rechnung", c.Buyer, c.Date, c.Amount,
                                "/in/Eingang/re_17.xml", "EUR"),
              c.Expected);
}

// 9 December 2026, written as its value: the table is built before other units are initialised.
constexpr TDateTime Dec9 = 46365;
// This value is 80 characters long. Clipped to 60, it ends in the blank after the 59 a's, and that
// blank is then dropped.
const std::string Long80 = std::string(59, 'a') + " " + std::string(20, 'b');

// Placeholders ignore case, umlauts and the ae spelling included, while unknown ones such as
// {Projekt} stay as written. A zero date expands to nothing, and leftover blanks, hyphens and dots
// at the ends are removed. Forbidden characters and colons become hyphens, so 2024/17 turns into
// 2024-17. Amounts use a decimal comma plus currency and round to cents: -0.004 gives 0,00 without
// a sign, and -19.999 gives -20,00.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpandPattern,
    testing::Values(
        TPatternCase{"{Lieferant} - {Art} {Nummer}", "Muster Bau GmbH", "RE-2026-0815", "", 0, 0,
                     "Muster Bau GmbH - Rechnung RE-2026-0815"},
        TPatternCase{"{DATUM}_{lieferant}", "Bau", "1", "", Dec9, 0, "2026-12-09_Bau"},
        TPatternCase{"{Datum} {Nummer}", "S", "R-1", "", 0, 0, "R-1"},
        TPatternCase{"{Jahr}/{Monat} {Nummer}", "S", "2024/17", "", EncodeDate(2024, 3, 5), 0, "2024-03 2024-17"},
        TPatternCase{"{Lieferant}", "A/B: Bau Nord?", "1", "", 0, 0, "A-B- Bau Nord"},
        TPatternCase{"{Projekt} {Nummer}", "S", "7", "", 0, 0, "{Projekt} 7"},
        TPatternCase{"-- {Nummer} ..", "S", "R 9", "", 0, 0, "R 9"}, TPatternCase{"{Datum}", "S", "1", "", 0, 0, ""},
        TPatternCase{"{Kaeufer}|{KÄUFER}|{käufer}", "S", "1", "Stadt  Quenhausen", 0, 0,
                     "Stadt Quenhausen-Stadt Quenhausen-Stadt Quenhausen"},
        TPatternCase{"{Betrag}", "S", "1", "", 0, 1234.5, "1234,50 EUR"},
        TPatternCase{"{Betrag}", "S", "1", "", 0, -0.004, "0,00 EUR"},
        TPatternCase{"{Nummer} {Betrag}", "S", "1", "", 0, -19.999, "1 -20,00 EUR"},
        TPatternCase{"{Datei}.{Nummer}", "S", "1", "", 0, 0, "re_17.1"},
        TPatternCase{"a\t\tb\x01 c  :d", "S", "1", "", 0, 0, "a b c -d"},
        // A value that holds a later placeholder is expanded further; an earlier one is not.
        TPatternCase{"{Lieferant}", "{Nummer} {Datum}", "N{Lieferant}", "", Dec9, 0, "N{Lieferant} 2026-12-09"},
        TPatternCase{"{Lieferant}", "..", "1", "", 0, 0, ""}),
    [](const auto& info) {
        // Pattern, seller and number repeat across the {Betrag} rows, so a non-zero amount is
        // appended to keep the test names unique.
        return CaseName({info.param.Pattern, info.param.Seller, info.param.Number}) +
               (info.param.Amount != 0 ? "_" + SpelledCaseName(info.param.Amount) : "");
    });

TEST(ExpandPatternLength, ClipsPartsTo60AndTheWholeTo180Characters)
{
    EXPECT_EQ(ExpandNamePattern("{Lieferant}", Long80, "", "", "", 0, 0, "", ""), std::string(59, 'a'));
    // Leading blanks are dropped before clipping, so all 60 characters are x rather than 58.
    EXPECT_EQ(ClipName("  " + std::string(70, 'x')), std::string(60, 'x'));

    const std::string number(200, '7');
    // A 200-character number is cut to the 180 characters allowed for the whole name.
    EXPECT_EQ(ExpandNamePattern("{Nummer}", "", number, "", "", 0, 0, "", ""), std::string(180, '7'));

    // 150 umlauts are fewer than 180 characters but too many bytes for a file name.
    std::string umlauts;
    for (int i = 0; i < 150; ++i)
        umlauts += "\xC3\xA4";
    const std::string name = ExpandNamePattern("{Nummer}", "", umlauts, "", "", 0, 0, "", "");
    // Each umlaut is two bytes, 300 in all. The cut at 240 bytes keeps exactly 120 whole umlauts.
    EXPECT_EQ(name, umlauts.substr(0, 240));
}

TEST(ExpandPatternDate, SampleDateValueIsTheNinthOfDecember)
{
    EXPECT_EQ(Dec9, EncodeDate(2026, 12, 9));
}

TEST(SanitizeFileName, ReplacesForbiddenCharactersAndFoldsBlanks)
{
    // Unlike ExpandNamePattern, the sanitiser keeps a trailing hyphen and trims only blanks.
    // Control characters and line breaks fold into one blank.
    EXPECT_EQ(SanitizeFileName("A/B: Bau Nord?"), "A-B- Bau Nord-");
    EXPECT_EQ(SanitizeFileName(" a : b "), "a - b");
    EXPECT_EQ(SanitizeFileName("\"*<>\\|"), "------");
    EXPECT_EQ(SanitizeFileName("x\r\n\ty"), "x y");
}

TEST(SampleFileName, UsesTheSampleInvoice)
{
    // The sample invoice has seller Muster Bau GmbH, amount 1190 EUR, date 9 December 2026 and
    // source xrechnung. .pdf is appended, and a pattern that cleans to nothing falls back to
    // Rechnung.
    EXPECT_EQ(SampleFileName("{Lieferant} - {Art} {Nummer}"), "Muster Bau GmbH - Rechnung RE-2026-0815.pdf");
    EXPECT_EQ(SampleFileName("{Betrag} {Datum} {Datei}"), "1190,00 EUR 2026-12-09 xrechnung.pdf");
    EXPECT_EQ(SampleFileName("{K\u00e4ufer} {Jahr}-{Monat}"), "Stadt Quenhausen 2026-12.pdf");
    EXPECT_EQ(SampleFileName("..."), "Rechnung.pdf");
}

TEST(BuildOutputName, FallsBackToSellerAndNumberThenRechnung)
{
    TXInvoice inv;
    inv.Seller.TradingName = "Nord: Bau";
    inv.Number = "2024/17";
    inv.TypeCode = "380";
    inv.IssueDate = 0;
    inv.DuePayable = 100;
    inv.Currency = "EUR";
    inv.SourceFile = "/x/in.xml";
    // Type code 380 gives the kind Rechnung, and 100 is written as 100,00 EUR.
    EXPECT_EQ(BuildOutputName("{Betrag} {Art}", inv), "100,00 EUR Rechnung");
    // With issue date 0 the pattern expands to nothing. The name then falls back to seller and
    // number joined by " - ", each sanitised. Without a seller only the number remains, and
    // without both the name is Rechnung.
    EXPECT_EQ(BuildOutputName("{Datum}", inv), "Nord- Bau - 2024-17");
    inv.Seller.TradingName.clear();
    EXPECT_EQ(BuildOutputName("{Datum}", inv), "2024-17");
    inv.Number.clear();
    EXPECT_EQ(BuildOutputName("{Datum}", inv), "Rechnung");
}

class UniqueName : public testing::Test {
protected:
    // In gives the full path that UniqueFileName is expected to return for a name in this test's
    // folder.
    void SetUp() override { FDir = ScratchFolder("naming"); }
    void Touch(const std::string& name) { std::ofstream(FDir / name) << "x"; }
    std::string In(const std::string& name) const { return (FDir / name).string(); }
    fs::path FDir;
};

TEST_F(UniqueName, NumbersPastExistingFilesUnlessOverwriting)
{
    EXPECT_EQ(UniqueFileName(FDir.string(), "Name", false), In("Name.pdf"));
    Touch("Name.pdf");
    Touch("Name (2).pdf");
    // Name.pdf and Name (2).pdf are taken, so numbering continues at 3. With overwrite the base
    // name is returned even though it exists.
    EXPECT_EQ(UniqueFileName(FDir.string(), "Name", false), In("Name (3).pdf"));
    EXPECT_EQ(UniqueFileName(FDir.string(), "Name", true), In("Name.pdf"));
    // A dangling link would send the PDF somewhere else.
    fs::create_symlink(FDir / "nowhere" / "x.pdf", FDir / "Link.pdf");
    // The link itself occupies Link.pdf even though its target does not exist.
    EXPECT_EQ(UniqueFileName(FDir.string(), "Link", false), In("Link (2).pdf"));
}

TEST_F(UniqueName, ReservationsRunningAtTheSameTimeGetDistinctNames)
{
    // Same.pdf exists beforehand, so the eight jobs must take Same (2) through Same (9).
    Touch("Same.pdf");
    constexpr int Jobs = 8;
    std::promise<void> go;
    // All threads wait on one shared future and are released together so their reservations
    // collide.
    std::shared_future<void> start = go.get_future().share();
    TTargetRegistry registry;
    std::vector<std::future<std::string>> results;
    for (size_t i = 0; i < Jobs; ++i)
        results.push_back(std::async(std::launch::async, [&, start, i] {
            start.wait();
            // Turn and reservation stay held while the file is written. The sleep widens the
            // window in which another job could pick the same name.
            const TNamingTurn turn(registry, i);
            TReservedTarget target(turn, FDir.string(), "Same", false);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::ofstream(target.Path()) << "pdf";
            return target.Path();
        }));
    go.set_value();
    std::set<std::string> names;
    for (auto& r : results)
        names.insert(r.get());
    EXPECT_EQ(names.size(), static_cast<size_t>(Jobs));
    EXPECT_EQ(names.count(In("Same.pdf")), 0u);
    EXPECT_EQ(names.count(In("Same (9).pdf")), 1u);
}

TEST_F(UniqueName, NamingTurnsFollowTheIndexNotTheTiming)
{
    TTargetRegistry registry;
    std::vector<std::string> names(5);
    std::vector<std::thread> threads;
    // Later files reach their name first; file 2 fails before it ever asks for a name.
    for (size_t i = 5; i-- > 0;)
        threads.emplace_back([&, i] {
            const TNamingTurn turn(registry, i);
            // Indexes 3 and 4 still get the next names. This shows that a turn ended without a
            // reservation hands the order on, and names[2] stays empty.
            if (i == 2)
                return;
            TReservedTarget target(turn, FDir.string(), "Same", false);
            names[i] = fs::path(target.Path()).filename().string();
            std::ofstream(target.Path()) << "pdf";
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(names, (std::vector<std::string>{"Same.pdf", "Same (2).pdf", "", "Same (3).pdf", "Same (4).pdf"}));
}

TEST_F(UniqueName, OverwritingReservationsOfOnePathTakeTurns)
{
    // Counts the threads inside a reservation of One.pdf at the same time. Any count above one
    // marks an overlap.
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    TTargetRegistry registry;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < 4; ++i)
        threads.emplace_back([&, i] {
            const TNamingTurn turn(registry, i);
            // With overwrite all four threads want the same path, so each reservation has to end
            // before the next thread gets it.
            TReservedTarget target(turn, FDir.string(), "One", true);
            if (++inside > 1)
                overlapped = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            --inside;
        });
    for (auto& t : threads)
        t.join();
    EXPECT_FALSE(overlapped);
}

}  // namespace
