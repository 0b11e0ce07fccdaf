/*
 * Tests command-line parsing into TCliOptions, how ApplyOverrides lays those options over a
 * TConfig for one run, and how ResultLine and ResultJson format a single conversion result.
 * Parsing errors surface as EUsageError carrying the exact German message the user sees.
 */
#include <gtest/gtest.h>

#include "cli/CliOptions.h"
#include "cli/ResultOutput.h"

TEST(CliOptions, ReadsEveryOptionInBothSpellings)
{
    // Options are given in both "--name value" and "--name=value" form, along with short -j and
    // -q. Everything after "--" is a path, so "--b.xml" is kept as a file name.
    TCliOptions o = ParseCommandLine({"--output-dir", "out", "--pattern={Nummer}", "--no-overwrite", "--embed-original",
                                      "--partial-as-invoice", "--no-qr", "--font", "DejaVu Sans", "--config=x.ini",
                                      "--json", "-j", "3", "-q", "a.xml", "--", "--b.xml"});
    EXPECT_EQ(o.OutputDir, "out");
    EXPECT_EQ(o.Pattern, "{Nummer}");
    EXPECT_EQ(o.Overwrite, false);
    EXPECT_EQ(o.EmbedOriginal, true);
    EXPECT_EQ(o.PartialAsInvoice, true);
    EXPECT_EQ(o.GiroCode, false);
    EXPECT_EQ(o.FontName, "DejaVu Sans");
    EXPECT_EQ(o.ConfigFile, "x.ini");
    EXPECT_TRUE(o.Json);
    EXPECT_TRUE(o.Quiet);
    EXPECT_EQ(o.Jobs, 3u);
    EXPECT_EQ(o.Paths, (std::vector<std::string>{"a.xml", "--b.xml"}));

    // Switches are optionals, so an omitted one stays unset and cannot override the settings file.
    TCliOptions none = ParseCommandLine({"x"});
    EXPECT_FALSE(none.Overwrite.has_value()) << "a switch not given leaves the setting alone";
    EXPECT_TRUE(ParseCommandLine({"--version"}).Version);
}

TEST(CliOptions, RejectsWhatItCannotUnderstand)
{
    const struct {
        std::vector<std::string> Args;
        const char* Message;
    } cases[] = {
        {{"--frobnicate", "a.xml"}, "Unbekannte Option: --frobnicate"},
        {{}, "Keine Datei und kein Ordner angegeben."},
        {{"--json"}, "Keine Datei und kein Ordner angegeben."},
        {{"a.xml", "--pattern"}, "Der Option --pattern fehlt ein Wert."},
        {{"--quiet=1", "a.xml"}, "Die Option --quiet nimmt keinen Wert."},
        {{"--jobs", "0", "a.xml"}, "Ungültige Anzahl für --jobs: \u201E0\u201C (erlaubt: 1 bis 256)."},
        {{"--jobs=zwei", "a.xml"}, "Ungültige Anzahl für --jobs: \u201Ezwei\u201C (erlaubt: 1 bis 256)."},
    };
    // Each case must throw. If one is accepted, ADD_FAILURE names it and the loop goes on to the
    // remaining cases.
    for (const auto& c : cases) {
        try {
            ParseCommandLine(c.Args);
            ADD_FAILURE() << "accepted: " << c.Message;
        } catch (const EUsageError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
}

TEST(CliOptions, OverrideTheSettingsForOneRun)
{
    TConfig config("unused.ini");
    config.Pattern = "{Nummer}";
    config.OutputMode = TOutputMode::omBesideSource;
    config.Overwrite = true;
    config.GiroCode = true;
    config.FontName = "Arial";

    // Options without any override switches must leave every setting as it was.
    TConfig untouched = config;
    ApplyOverrides(ParseCommandLine({"a.xml"}), untouched);
    EXPECT_EQ(untouched.Pattern, "{Nummer}");
    EXPECT_EQ(untouched.OutputMode, TOutputMode::omBesideSource);
    EXPECT_TRUE(untouched.Overwrite);
    EXPECT_EQ(untouched.FontName, "Arial");

    ApplyOverrides(ParseCommandLine({"--output-dir=out", "--pattern", "{Art}", "--no-overwrite", "--no-qr",
                                     "--font=DejaVu Sans", "a.xml"}),
                   config);
    EXPECT_EQ(config.Pattern, "{Art}");
    // --output-dir both stores the folder and switches the output mode to the fixed folder.
    EXPECT_EQ(config.OutputMode, TOutputMode::omFixedFolder) << "--output-dir chooses the fixed folder";
    EXPECT_EQ(config.OutputDir, "out");
    EXPECT_FALSE(config.Overwrite);
    EXPECT_FALSE(config.GiroCode);
    EXPECT_EQ(config.FontName, "DejaVu Sans");
}

TEST(ResultOutput, LineAndJsonOfASuccessAndAFailure)
{
    TConvertResult ok;
    ok.Ok = true;
    ok.Source = "/in/a.xml";
    ok.Target = "/out/a.pdf";
    ok.Seller = "Bau \"Nord\"";
    ok.Number = "R-1";
    ok.Profile = "XRechnung 3.0";
    ok.Syntax = "UBL 2.1";
    ok.Currency = "EUR";
    ok.IssueDate = EncodeDate(2026, 1, 2);
    ok.Amount = 1234567.891;
    // The line shows the date as day.month.year and rounds the amount to two decimals with German
    // grouping: 1234567.891 becomes "1.234.567,89 EUR". The syntax is cut to its name before the
    // space, so "UBL 2.1" shows as "(UBL)". The JSON keeps the full amount, the ISO date and the
    // full syntax.
    EXPECT_EQ(ResultLine(ok),
              "\u2713  OK | Bau \"Nord\" | R-1 | 02.01.2026 | 1.234.567,89 EUR | XRechnung 3.0 (UBL) | /out/a.pdf");
    EXPECT_EQ(ResultJson(ok),
              "{\"ok\":true,\"source\":\"/in/a.xml\",\"target\":\"/out/a.pdf\",\"message\":\"\",\"number\":\"R-1\","
              "\"seller\":\"Bau \\\"Nord\\\"\",\"buyer\":\"\",\"docType\":\"\",\"profile\":\"XRechnung 3.0\","
              "\"syntax\":\"UBL 2.1\",\"currency\":\"EUR\",\"issueDate\":\"2026-01-02\",\"amount\":1234567.891,"
              "\"warnings\":[]}");
    // Each warning is appended to the line as its own "| Hinweis: …" field.
    ok.Warnings = {"Schrift \u201EX\u201C nicht gefunden, stattdessen eingebettet: LiberationSans.", "2 Zeichen"};
    EXPECT_EQ(ResultLine(ok),
              "\u2713  OK | Bau \"Nord\" | R-1 | 02.01.2026 | 1.234.567,89 EUR | XRechnung 3.0 (UBL) | "
              "/out/a.pdf | Hinweis: Schrift \u201EX\u201C nicht gefunden, stattdessen eingebettet: "
              "LiberationSans. | Hinweis: 2 Zeichen");
    EXPECT_NE(ResultJson(ok).find(",\"warnings\":[\"Schrift \u201EX\u201C nicht gefunden, stattdessen eingebettet: "
                                  "LiberationSans.\",\"2 Zeichen\"]}"),
              std::string::npos)
        << ResultJson(ok);

    TConvertResult bad;
    bad.Source = "/in/b\x01\xff.xml";
    bad.Message = "Datei nicht gefunden.";
    bad.Amount = -80;
    EXPECT_EQ(ResultLine(bad), "\u2717  Fehler |  |  |  |  | b \uFFFD.xml | Datei nicht gefunden.");
    EXPECT_EQ(
        ResultJson(bad),
        "{\"ok\":false,\"source\":\"/in/b\\u0001\uFFFD.xml\",\"target\":\"\",\"message\":\"Datei nicht gefunden.\","
        "\"number\":\"\",\"seller\":\"\",\"buyer\":\"\",\"docType\":\"\",\"profile\":\"\",\"syntax\":\"\","
        "\"currency\":\"\",\"issueDate\":null,\"amount\":-80,\"warnings\":[]}");
    bad.Seller = "Evil\n\x1b[2J\u009b31m";
    EXPECT_EQ(ResultLine(bad).find_first_of("\n\x1b"), std::string::npos);
    EXPECT_NE(ResultLine(bad).find("| Evil  [2J 31m |"), std::string::npos) << ResultLine(bad);
    bad.Number = "X";
    bad.Currency = "USD";
    // Once a number and a currency are set, the negative amount is shown as "-80,00 USD".
    EXPECT_NE(ResultLine(bad).find("| -80,00 USD |"), std::string::npos);
}
