/*
 * Runs the built vellumo-cli binary as a child process against the conversion fixtures, and checks
 * exit codes, exact output text and the files left in the output folder. Each test gets a scratch
 * folder and an empty settings file passed with --config, so user settings cannot change the
 * results. Exit code 2 marks usage errors and 1 a run in which something failed. Further tests
 * cover a write cut short by a file size limit, two processes sharing one output folder, a process
 * killed mid-run, settings that are not a regular file, and identical output for one and for two
 * jobs.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "RunProcess.h"
#include "ScratchFolder.h"
#include "ReadTextFile.h"
#include "SharedPaths.h"

namespace fs = std::filesystem;

namespace {

// Splits on '\n' with getline, so a final line feed adds no empty last line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class Cli : public testing::Test {
protected:
    void SetUp() override
    {
        FDir = ScratchFolder("cli");
        FConfig = (FDir / "empty.ini").string();
        std::ofstream{FConfig};
    }

    // The binary path is prepended as argv[0], so tests pass only the options and paths.
    ProcessResult Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), VELLUMO_CLI);
        return runProcess(args);
    }

    static std::string Fixtures() { return (testpaths::sourceDir() / "tests" / "fixtures" / "convert").string(); }

    fs::path FDir;
    std::string FConfig;
};

// An unknown option prints the message and a usage hint and exits with 2. So do no arguments at
// all and a --config file that does not exist. --help exits with 0.
TEST_F(Cli, UsageErrorsExitWithTwo)
{
    ProcessResult unknown = Run({"--frobnicate", "x.xml"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.output,
              "vellumo-cli: Unbekannte Option: --frobnicate\n"
              "Aufruf: vellumo-cli [OPTIONEN] PFAD... (--help zeigt alle Optionen)\n");
    EXPECT_EQ(Run({}).exitCode, 2);
    ProcessResult noConfig = Run({"--config", (FDir / "fehlt.ini").string(), "x.xml"});
    EXPECT_EQ(noConfig.exitCode, 2);
    EXPECT_EQ(noConfig.output,
              "vellumo-cli: Einstellungsdatei nicht gefunden: " + (FDir / "fehlt.ini").string() + "\n");
    ProcessResult help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.output.rfind("Aufruf: vellumo-cli [OPTIONEN] PFAD...", 0), 0u);
    EXPECT_EQ(Run({"--version"}).output, "vellumo-cli 1.0.0\n");
}

TEST_F(Cli, FolderBatchPrintsOneLinePerFileInNameOrderAndTheSummary)
{
    // With two jobs, the results still come in file name order: broken, invoice-cii, no-lines-ubl,
    // not-an-invoice, partial-ubl. Two succeed and three fail, so the exit code is 1 and the
    // summary line counts both.
    ProcessResult r = Run({"--config", FConfig, "--output-dir", FDir.string(), "--jobs", "2", Fixtures()});
    EXPECT_EQ(r.exitCode, 1);
    const std::vector<std::string> lines = Lines(r.output);
    ASSERT_EQ(lines.size(), 6u) << r.output;
    EXPECT_EQ(lines[0].rfind("\u2717  Fehler |  |  |  |  | broken.xml | Die Datei ist keine g\u00fcltige XML-Datei", 0),
              0u);
    EXPECT_EQ(lines[1], "\u2713  OK | Muster Bau GmbH | C-100 | 09.12.2026 | 1.190,00 EUR | EN 16931 (CII) | " +
                            (FDir / "Muster Bau GmbH - Rechnung C-100.pdf").string());
    EXPECT_EQ(lines[2],
              "\u2717  Fehler | Holzbau Nord GmbH | TR-2026/07 | 14.03.2026 | 100,00 EUR | no-lines-ubl.xml | "
              "Die Rechnung enth\u00e4lt keine Positionen.");
    EXPECT_EQ(lines[3].rfind("\u2717  Fehler |  |  |  |  | not-an-invoice.xml | Keine X-Rechnung", 0), 0u);
    EXPECT_EQ(lines[4].rfind(
                  "\u2713  OK | Holzbau Nord GmbH | TR-2026/07 | 14.03.2026 | 100,00 EUR | XRechnung 3.0 (UBL) | ", 0),
              0u);
    EXPECT_EQ(lines[5], "2 erstellt, 3 nicht umgewandelt \u2013 Meldung siehe Liste.");
}

TEST_F(Cli, SettingsFileGivesTheDefaultsAndIsNeverWritten)
{
    const fs::path target = FDir / "aus Einstellungen";
    // The number "TR-2026/07" with pattern "{Nummer} {Jahr}" gives the file "TR-2026-07 2026.pdf",
    // so the slash is replaced in file names.
    const std::string ini = "[Ausgabe]\nDateiname={Nummer} {Jahr}\nZiel=Ordner\nOrdner=" + target.string() +
                            "\nTeilrechnungAlsRechnung=1\n";
    std::ofstream(FConfig) << ini;
    const fs::file_time_type before = fs::last_write_time(FConfig);
    ProcessResult r = Run({"--config", FConfig, Fixtures() + "/partial-ubl.xml", Fixtures() + "/invoice-cii.xml"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::exists(target / "TR-2026-07 2026.pdf")) << r.output;
    EXPECT_TRUE(fs::exists(target / "C-100 2026.pdf"));
    EXPECT_EQ(Lines(r.output).back(), "2 ZUGFeRD-PDF-Dateien erstellt.");
    // Both content and modification time must stay the same, so the run does not even rewrite the
    // file with equal content.
    EXPECT_EQ(ReadTextFile(FConfig), ini);
    EXPECT_EQ(fs::last_write_time(FConfig), before);

    // Options override the file for this run only.
    ProcessResult o = Run({"--config", FConfig, "--pattern", "{Art}", "--no-partial-as-invoice", "--output-dir",
                           FDir.string(), Fixtures() + "/partial-ubl.xml"});
    EXPECT_EQ(o.exitCode, 0) << o.output;
    // With "{Art}" and --no-partial-as-invoice, the partial invoice is named "Teilrechnung.pdf".
    EXPECT_EQ(o.output.substr(o.output.rfind("ZUGFeRD-PDF erstellt: ")),
              "ZUGFeRD-PDF erstellt: " + (FDir / "Teilrechnung.pdf").string() + "\n");
}

TEST_F(Cli, JsonLinesOnStandardOutputOnly)
{
    ProcessResult r = Run({"--config", FConfig, "--json", "--output-dir", FDir.string(), "--no-overwrite",
                           Fixtures() + "/invoice-cii.xml", FDir.string() + "/fehlt.xml"});
    EXPECT_EQ(r.exitCode, 1);
    const std::vector<std::string> lines = Lines(r.output);
    ASSERT_EQ(lines.size(), 3u) << r.output;
    // The missing path is reported before the result of the file listed ahead of it. The amount
    // 1190 appears in JSON as a plain number without decimals.
    EXPECT_EQ(lines[0], "vellumo-cli: Pfad nicht gefunden: " + FDir.string() + "/fehlt.xml");
    EXPECT_EQ(lines[1].rfind("{\"ok\":true,\"source\":\"" + Fixtures() + "/invoice-cii.xml\"", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("\"issueDate\":\"2026-12-09\",\"amount\":1190,\"warnings\":[]}"), std::string::npos)
        << lines[1];
    EXPECT_EQ(lines[2].rfind("ZUGFeRD-PDF erstellt: ", 0), 0u);
}

// A file size limit makes the write fail the way a full disk does.
TEST_F(Cli, PdfThatCannotBeWrittenFullyLeavesNoFile)
{
    if (!programAvailable("sh"))
        GTEST_SKIP() << "no sh for ulimit";
    // ulimit -f 8 caps the files the shell may write at 8 blocks, and exec "$0" "$@" replaces the
    // shell with the CLI, which gets the rest of the arguments. Afterwards only empty.ini may
    // remain in the folder.
    const std::string command = "ulimit -f 8; exec \"$0\" \"$@\"";
    ProcessResult r = runProcess({"sh", "-c", command, VELLUMO_CLI, "--config", FConfig, "--output-dir", FDir.string(),
                                  Fixtures() + "/invoice-cii.xml"});
    EXPECT_EQ(r.exitCode, 1);
    const std::string target = (FDir / "Muster Bau GmbH - Rechnung C-100.pdf").string();
    EXPECT_NE(r.output.find("| Die PDF-Datei konnte nicht geschrieben werden (die Datei \u00fcberschreitet die "
                            "erlaubte Dateigr\u00f6\u00dfe): " +
                            target + "\n"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(std::distance(fs::directory_iterator(FDir), fs::directory_iterator()), 1) << "no partial PDF";
}

// Invoices that differ only in their number, all named alike in the output folder.
std::vector<std::string> NumberedInvoices(const fs::path& folder, const std::string& prefix, int count)
{
    const std::string text =
        ReadTextFile(testpaths::sourceDir() / "tests" / "fixtures" / "convert" / "invoice-cii.xml");
    fs::create_directories(folder);
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        std::string copy = text;
        copy.replace(copy.find("C-100"), 5, prefix + std::to_string(i));
        files.push_back((folder / ("rechnung-" + std::to_string(i) + ".xml")).string());
        std::ofstream(files.back(), std::ios::binary) << copy;
    }
    return files;
}

// How the document information dictionary writes the end of the keywords, which end in the number.
std::string KeywordsEnding(const std::string& number)
{
    // Each byte of ", " plus the number becomes four uppercase hex digits, and a closing '>'
    // follows. For number "A-3" this gives "002C0020 0041002D0033>" with no space. The buffer
    // holds four digits and the terminating NUL.
    std::string hex;
    for (char c : ", " + number) {
        char digits[5];
        std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned char>(c));
        hex += digits;
    }
    return hex + ">";
}

// Checking for a free name and then renaming was a race: two processes lost PDFs or replaced each
// other's, although neither may overwrite.
TEST_F(Cli, TwoProcessesIntoOneFolderKeepEveryReportedPdf)
{
    // Two runs of 24 invoices each, all with the fixed pattern "Rechnung" and --no-overwrite,
    // write into one folder. Every name collides, and both runs must still exit with 0.
    constexpr int Count = 24;
    const fs::path out = FDir / "out";
    std::vector<std::vector<std::string>> runs;
    for (const char* prefix : {"A-", "B-"}) {
        std::vector<std::string> args = {VELLUMO_CLI,      "--config",  FConfig,    "--json",       "--jobs",    "2",
                                         "--no-overwrite", "--pattern", "Rechnung", "--output-dir", out.string()};
        for (const std::string& file : NumberedInvoices(FDir / prefix, prefix, Count))
            args.push_back(file);
        runs.push_back(args);
    }
    // launch::async starts both runs at once, so their name choices really overlap.
    auto first = std::async(std::launch::async, [&] { return runProcess(runs[0]); });
    auto second = std::async(std::launch::async, [&] { return runProcess(runs[1]); });
    std::set<std::string> targets;
    for (ProcessResult r : {first.get(), second.get()}) {
        EXPECT_EQ(r.exitCode, 0) << r.output;
        for (const std::string& line : Lines(r.output)) {
            const size_t target = line.find("\"target\":\"");
            const size_t number = line.find("\"number\":\"");
            if (target == std::string::npos || number == std::string::npos)
                continue;
            // Ten is the length of "target":" and of "number":", so each substring is the quoted
            // value up to the next quote.
            const std::string path = line.substr(target + 10, line.find('"', target + 10) - target - 10);
            const std::string invoice = line.substr(number + 10, line.find('"', number + 10) - number - 10);
            EXPECT_TRUE(targets.insert(path).second) << "reported twice: " << path;
            // The keywords ending in this invoice's number show that the file at the reported path
            // holds that invoice and was not replaced by the other run.
            EXPECT_NE(ReadTextFile(path).find(KeywordsEnding(invoice)), std::string::npos)
                << path << " does not hold invoice " << invoice;
        }
    }
    EXPECT_EQ(targets.size(), 2u * Count);
    // Exactly 48 files, all reported, so neither run left a stray or temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 2 * Count)
        << "every file in the folder is a reported PDF";
}

// An interrupted run once left its temporary file ("028.pdf.GC72KL") in the output folder for ever.
TEST_F(Cli, KilledRunLeavesNoTemporaryFile)
{
    const fs::path out = FDir / "out";
    std::vector<std::string> files = NumberedInvoices(FDir / "in", "K-", 40);
    // Killing at three different delays makes it more likely that one kill lands while a PDF is
    // being written.
    for (int delayMs : {30, 90, 200}) {
        fs::remove_all(out);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child execs the CLI directly, so SIGKILL reaches the CLI itself and not a shell.
        // _exit(127) after a failed execv keeps the child from running on inside the test
        // framework.
        if (child == 0) {
            std::vector<std::string> args = {VELLUMO_CLI, "--config", FConfig,        "--quiet",
                                             "--jobs",    "2",        "--output-dir", out.string()};
            args.insert(args.end(), files.begin(), files.end());
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(VELLUMO_CLI, argv.data());
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // If the kill came before the folder was created, there is nothing to check.
        if (!fs::exists(out))
            continue;
        for (const auto& entry : fs::directory_iterator(out)) {
            const std::string name = entry.path().filename().string();
            // Whatever survives must be a visible .pdf that ends with "%%EOF\n", so it is neither
            // a temporary file nor a truncated PDF.
            EXPECT_TRUE(name.size() > 4 && name.front() != '.' && name.substr(name.size() - 4) == ".pdf") << name;
            EXPECT_EQ(ReadTextFile(entry.path()).substr(ReadTextFile(entry.path()).size() - 6), "%%EOF\n")
                << name << " is incomplete";
        }
    }
}

// The settings file through VELLUMO_CONFIG once hung on a FIFO and grew without end on /dev/zero.
TEST_F(Cli, SettingsFileThatIsNoRegularFileIsRefusedAtOnce)
{
    const std::string fifo = (FDir / "settings.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& settings : {std::string("/dev/zero"), fifo}) {
        // In the shell, $0 is the CLI, $1 the settings path and $2 the invoice. Without --config,
        // the settings come only from VELLUMO_CONFIG.
        const std::string command = "VELLUMO_CONFIG=\"$1\" exec \"$0\" \"$2\"";
        const auto start = std::chrono::steady_clock::now();
        ProcessResult r = runProcess({"sh", "-c", command, VELLUMO_CLI, settings, Fixtures() + "/invoice-cii.xml"});
        // The ten-second limit catches both a hang on the FIFO and endless reading from /dev/zero.
        // Either kind of file must be refused with exit code 1.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.output, "vellumo-cli: Die Einstellungsdatei \"" + settings +
                                "\" ist keine gew\u00f6hnliche Datei (sondern etwa ein Ger\u00e4t oder eine Pipe).\n");
    }
}

TEST_F(Cli, NothingToConvert)
{
    fs::create_directories(FDir / "leer" / "unter");
    std::ofstream(FDir / "leer" / "unter" / "tief.xml") << "<x/>";
    // The only XML file lies in a subfolder, and none is found, so a folder argument is not
    // searched recursively.
    ProcessResult r = Run({"--config", FConfig, (FDir / "leer").string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output, "Keine XML-Dateien gefunden.\n");
}

TEST_F(Cli, ParallelRunPrintsTheSameAsOneJob)
{
    // Eight files that all want the same two names: the numbering must follow the input order.
    std::vector<std::string> args = {"--config", FConfig, "--output-dir", (FDir / "out").string(), "--no-overwrite"};
    // Per round, invoice-cii and partial-ubl succeed and no-lines-ubl fails, which gives four
    // failures overall and the expected exit code of 1.
    for (int i = 0; i < 4; ++i) {
        args.push_back(Fixtures() + "/invoice-cii.xml");
        args.push_back(Fixtures() + "/no-lines-ubl.xml");
        args.push_back(Fixtures() + "/partial-ubl.xml");
    }
    // --jobs=1 goes last so that args.back() can be swapped for --jobs=2 without rebuilding the
    // list.
    args.push_back("--jobs=1");
    ProcessResult one = Run(args);
    // The folder is cleared so that the second run meets the same free names and numbering as the
    // first.
    fs::remove_all(FDir / "out");
    args.back() = "--jobs=2";
    ProcessResult two = Run(args);
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_EQ(two.exitCode, 1);
    // The fourth C-100 invoice is numbered "(4)".
    EXPECT_NE(one.output.find("Rechnung C-100 (4).pdf\n"), std::string::npos) << one.output;
    EXPECT_EQ(one.output, two.output);

    args.push_back("--quiet");
    ProcessResult quiet = Run(args);
    // The quiet run expects four lines, one for each no-lines failure, with no success lines and
    // no summary.
    EXPECT_EQ(Lines(quiet.output).size(), 4u) << "--quiet reports the failures only:\n" << quiet.output;
}

}  // namespace
