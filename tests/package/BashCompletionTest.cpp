// What the bash completion of vellumo-cli offers, asked the way bash asks it: the completion
// framework is loaded, COMP_WORDS holds the command line and the function fills COMPREPLY.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunProcess.h"
#include "ScratchFolder.h"

namespace {

const char* const Framework = "/usr/share/bash-completion/bash_completion";

// The words after "vellumo-cli"; the last one is the word being completed.
struct CompletionCase {
    const char* Name;
    std::vector<std::string> Words;
    std::string Offered;  // the candidates, sorted, one blank between them
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const CompletionCase& c)
{
    return out << testing::PrintToString(c.Name);
}

class BashCompletion : public testing::TestWithParam<CompletionCase> {};

TEST_P(BashCompletion, OffersTheFittingWords)
{
    if (!std::filesystem::exists(Framework))
        GTEST_SKIP() << "bash-completion is not installed (scripts/install-deps.sh); skipped";
    const std::filesystem::path dir = ScratchFolder("completion");
    for (const char* file : {"a.xml", "B.XML", "notes.pdf"})
        std::ofstream{dir / file};
    std::filesystem::create_directory(dir / "Eingang");

    const std::string script =
        "cd \"$1\" && source \"$2\" && source \"$3\" && shift 3\n"
        "COMP_WORDS=(vellumo-cli \"$@\"); COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))\n"
        "COMP_LINE=\"${COMP_WORDS[*]}\"; COMP_POINT=${#COMP_LINE}\n"
        "_vellumo_cli vellumo-cli \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\" 2>/dev/null\n"
        "printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort | paste -sd' '\n";
    std::vector<std::string> argv = {"bash", "-c", script, "bash", dir.string(), Framework, VELLUMO_COMPLETION};
    argv.insert(argv.end(), GetParam().Words.begin(), GetParam().Words.end());
    const ProcessResult result = runProcess(argv);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, GetParam().Offered + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BashCompletion,
    testing::Values(CompletionCase{"OptionPrefix", {"--no-e"}, "--no-embed-original"},
                    CompletionCase{"XmlFilesAndFoldersOnly", {"--json", ""}, "B.XML Eingang a.xml"},
                    CompletionCase{"OutputDirTakesFolders", {"--output-dir", ""}, "Eingang"},
                    CompletionCase{"PlaceholderBegun", {"--pattern", "{Da"}, "{Datei} {Datum}"},
                    CompletionCase{"PlaceholderAfterText", {"--pattern", "{Jahr}-{Mo"}, "{Jahr}-{Monat}"},
                    CompletionCase{"PatternStartsWithPlaceholders",
                                   {"--pattern", ""},
                                   "{Art} {Betrag} {Datei} {Datum} {Jahr} {Kaeufer} {Lieferant} {Monat} {Nummer}"},
                    CompletionCase{"PlainPatternTextIsLeftAlone", {"--pattern", "Rechnung"}, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
