// The manual pages and the bash completion are written by hand beside the option parser; these
// tests hold them to what `vellumo-cli --help` lists, and let man itself judge the page markup.
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ReadTextFile.h"
#include "RunProcess.h"

namespace {

using OptionSet = std::set<std::string>;

OptionSet OptionsIn(const std::string& text)
{
    static const std::regex option(R"((?:^|[\s,"])(--?[A-Za-z][A-Za-z0-9-]*))");
    OptionSet found;
    for (std::sregex_iterator m(text.begin(), text.end(), option), end; m != end; ++m)
        found.insert((*m)[1]);
    return found;
}

// The option lines of --help start with blanks and a dash; the lines that explain them do not.
OptionSet HelpOptions()
{
    const ProcessResult help = runProcess({VELLUMO_CLI, "--help"});
    EXPECT_EQ(help.exitCode, 0) << help.output;
    OptionSet options;
    std::istringstream lines(help.output);
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, std::regex(R"(^\s+-)")))
            options.merge(OptionsIn(line));
    return options;
}

// The option entries of a page: the tag line after every .TP in the options section.
OptionSet ManualPageOptions(const std::string& roff, const std::string& sectionName)
{
    OptionSet options;
    std::istringstream lines(std::regex_replace(roff, std::regex(R"(\\-)"), "-"));
    bool inSection = false, tagFollows = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH", 0) == 0)
            inSection = line == ".SH " + sectionName;
        if (!inSection)
            continue;
        if (tagFollows)
            options.merge(OptionsIn(line.substr(line.find(' ') + 1)));
        tagFollows = line == ".TP";
    }
    return options;
}

std::string Difference(const OptionSet& a, const OptionSet& b)
{
    std::string missing;
    for (const std::string& o : a)
        if (!b.count(o))
            missing += " " + o;
    return missing;
}

struct ManualPage {
    const char* Language;
    const char* OptionsSection;
};

std::ostream& operator<<(std::ostream& out, const ManualPage& page)
{
    return out << page.Language;
}

class CliManualPage : public testing::TestWithParam<ManualPage> {};

TEST_P(CliManualPage, ListsExactlyTheOptionsOfHelp)
{
    const std::string path = std::string(VELLUMO_MAN_DIR) + "/" + GetParam().Language + "/vellumo-cli.1";
    const OptionSet page = ManualPageOptions(ReadTextFile(path), GetParam().OptionsSection);
    const OptionSet help = HelpOptions();
    ASSERT_GE(help.size(), 10u) << "--help lists too few options; did its layout change?";
    EXPECT_EQ(Difference(help, page), "") << "options of --help missing in " << path;
    EXPECT_EQ(Difference(page, help), "") << "options of " << path << " unknown to --help";
}

INSTANTIATE_TEST_SUITE_P(Languages, CliManualPage,
                         testing::Values(ManualPage{"de", "OPTIONEN"}, ManualPage{"en", "OPTIONS"}),
                         [](const auto& info) { return std::string(info.param.Language); });

TEST(BashCompletion, OffersEveryLongOptionOfHelpAndNoOther)
{
    const std::string script = ReadTextFile(VELLUMO_COMPLETION);
    const std::string listStart = "compgen -W '";
    const size_t list = script.find(listStart + "--");
    ASSERT_NE(list, std::string::npos) << "option list not found in " << VELLUMO_COMPLETION;
    const size_t first = list + listStart.size();
    const OptionSet offered = OptionsIn(script.substr(first, script.find('\'', first) - first));

    OptionSet longOptions;
    for (const std::string& o : HelpOptions())
        if (o.rfind("--", 0) == 0)
            longOptions.insert(o);
    EXPECT_EQ(Difference(longOptions, offered), "") << "options of --help the completion does not offer";
    EXPECT_EQ(Difference(offered, longOptions), "") << "options the completion offers but --help does not know";
}

class ManualPageMarkup : public testing::TestWithParam<const char*> {};

// man --warnings reports what groff stumbles over (unknown requests, bad escapes, lines it cannot
// break); a page that renders with warnings renders wrongly somewhere.
TEST_P(ManualPageMarkup, RendersWithoutWarnings)
{
    if (!programAvailable("man"))
        GTEST_SKIP() << "man is not installed (scripts/install-deps.sh); skipped";
    const std::string path = std::string(VELLUMO_MAN_DIR) + "/" + GetParam();
    const ProcessResult man = runProcess({"man", "--warnings", "-E", "UTF-8", "-l", path});
    EXPECT_EQ(man.exitCode, 0);
    // Page text and warnings share one stream; warnings are the lines that name groff or the file.
    std::istringstream lines(man.output);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.find("troff:") == std::string::npos && line.find("warning") == std::string::npos) << line;
    EXPECT_NE(man.output.find("vellumo"), std::string::npos) << man.output;
}

INSTANTIATE_TEST_SUITE_P(Pages, ManualPageMarkup,
                         testing::Values("de/vellumo-cli.1", "en/vellumo-cli.1", "de/vellumo.1", "en/vellumo.1"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

}  // namespace
