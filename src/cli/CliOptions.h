// The command line of vellumo-cli: options that override the settings for one run, and the paths.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/Config.h"

struct TCliOptions {
    std::vector<std::string> Paths;
    std::optional<std::string> OutputDir;
    std::optional<std::string> Pattern;
    std::optional<bool> Overwrite;
    std::optional<bool> EmbedOriginal;
    std::optional<bool> PartialAsInvoice;
    std::optional<bool> GiroCode;
    std::optional<std::string> FontName;
    std::optional<std::string> ConfigFile;
    bool Json = false;
    bool Quiet = false;
    unsigned Jobs = 0;  // 0: one per processor core
    bool Help = false;
    bool Version = false;
};

// A command line that cannot be understood; what() is the German message.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Accepts "--option value" and "--option=value"; "--" ends the options.
// Throws EUsageError for an unknown option, a missing value, or no path (unless --help/--version).
TCliOptions ParseCommandLine(const std::vector<std::string>& args);

// Puts the options given on the command line in place of the loaded settings, for this run only;
// --output-dir also chooses the fixed output folder.
void ApplyOverrides(const TCliOptions& cli, TConfig& config);

std::string HelpText();
