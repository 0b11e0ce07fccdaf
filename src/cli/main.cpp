// vellumo-cli: converts XRechnung files and folders into ZUGFeRD PDFs from the command line,
// with the desktop program's settings as defaults and options that override them for one run.
#include <csignal>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/ResultOutput.h"
#include "config/Config.h"
#include "convert/Batch.h"
#include "convert/ParallelConvert.h"

namespace {

// Redrawn in place on a terminal; only worth it when a batch takes a moment.
class TProgressLine {
public:
    TProgressLine(size_t total, bool enabled) : FTotal(total), FEnabled(enabled && total > 3 && ::isatty(2)) {}

    void Show(size_t done, const std::string& file)
    {
        if (!FEnabled)
            return;
        const std::string text = "\r\033[K" + PrintableText(ProgressText(done + 1, FTotal, file));
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
    }

    void Clear()
    {
        if (!FEnabled)
            return;
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }

private:
    size_t FTotal;
    bool FEnabled;
};

void PrintLine(std::FILE* out, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
}

int Run(const TCliOptions& cli)
{
    TConfig config(cli.ConfigFile ? *cli.ConfigFile : ConfigFilePath());
    config.Load();
    ApplyOverrides(cli, config);
    const TConvertOptions options = ConvertOptionsFrom(config);
    const TBatchFiles batch = ExpandInputPaths(cli.Paths);
    for (const std::string& missing : batch.Missing)
        PrintLine(stderr, "vellumo-cli: Pfad nicht gefunden: " + PrintableText(missing));
    if (batch.Files.empty()) {
        PrintLine(stderr, "Keine XML-Dateien gefunden.");
        return 1;
    }

    const unsigned jobs = cli.Jobs != 0 ? cli.Jobs : std::max(1u, std::thread::hardware_concurrency());
    TProgressLine progress(batch.Files.size(), !cli.Quiet);
    int successes = 0, failures = 0;
    std::string lastTarget;
    progress.Show(0, batch.Files[0]);
    ConvertInParallel(batch.Files, options, jobs, [&](size_t index, const TConvertResult& r) {
        progress.Clear();
        if (r.Ok) {
            ++successes;
            lastTarget = r.Target;
        } else {
            ++failures;
        }
        if (cli.Json)
            PrintLine(stdout, ResultJson(r));
        else if (!cli.Quiet || !r.Ok)
            PrintLine(stdout, ResultLine(r));
        std::fflush(stdout);
        if (index + 1 < batch.Files.size())
            progress.Show(index + 1, batch.Files[index + 1]);
    });

    // With --json, standard output carries nothing but the JSON lines.
    if (!cli.Quiet)
        PrintLine(cli.Json ? stderr : stdout, PrintableText(SummaryText(successes, failures, lastTarget).Text));
    return failures > 0 || !batch.Missing.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Past a file size limit a write should fail like on a full disk, not end the whole batch.
    std::signal(SIGXFSZ, SIG_IGN);
    // Each invoice allocates and frees buffers of a few hundred kilobytes to a few megabytes (the
    // file being built, compressed streams). Above glibc's mmap threshold every one of them would be
    // mapped and unmapped again, page faults included; kept in the heap they are reused.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    TCliOptions cli;
    try {
        cli = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const EUsageError& e) {
        PrintLine(stderr, "vellumo-cli: " + PrintableText(e.what()));
        PrintLine(stderr, "Aufruf: vellumo-cli [OPTIONEN] PFAD... (--help zeigt alle Optionen)");
        return 2;
    }
    if (cli.Help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (cli.Version) {
        PrintLine(stdout, "vellumo-cli " VELLUMO_VERSION);
        return 0;
    }
    // A device or FIFO given here is refused with its own message when the settings are loaded.
    if (cli.ConfigFile &&
        (!std::filesystem::exists(*cli.ConfigFile) || std::filesystem::is_directory(*cli.ConfigFile))) {
        PrintLine(stderr, "vellumo-cli: Einstellungsdatei nicht gefunden: " + PrintableText(*cli.ConfigFile));
        return 2;
    }
    try {
        return Run(cli);
    } catch (const std::exception& e) {
        PrintLine(stderr, "vellumo-cli: " + PrintableText(e.what()));
        return 1;
    }
}
