/*
 * Parses the vellumo-cli arguments into TCliOptions and layers the options that were set onto
 * loaded settings. Value options and on/off switches are described in tables of pointers to
 * members, so one loop serves each kind. Switches and options that need special handling are
 * matched by name afterwards. ParseCommandLine should run before ApplyOverrides, because only
 * options given on the command line carry a value in their optional.
 */
#include "cli/CliOptions.h"

#include <charconv>

namespace {

// One on/off pair: the On spelling stores true and the Off spelling stores false in the same
// optional field.
struct TSwitch {
    const char* On;
    const char* Off;
    std::optional<bool> TCliOptions::*Field;
};

constexpr TSwitch Switches[] = {
    {"--overwrite", "--no-overwrite", &TCliOptions::Overwrite},
    {"--embed-original", "--no-embed-original", &TCliOptions::EmbedOriginal},
    {"--partial-as-invoice", "--no-partial-as-invoice", &TCliOptions::PartialAsInvoice},
    {"--qr", "--no-qr", &TCliOptions::GiroCode},
};

// An option whose value is stored verbatim as a string in the named field.
struct TValueOption {
    const char* Name;
    std::optional<std::string> TCliOptions::*Field;
};

constexpr TValueOption ValueOptions[] = {
    {"--output-dir", &TCliOptions::OutputDir},
    {"--pattern", &TCliOptions::Pattern},
    {"--font", &TCliOptions::FontName},
    {"--config", &TCliOptions::ConfigFile},
};

// The whole text must be decimal digits, with no sign or blanks, in the range 1 to 256. For
// example "8" gives 8, while "8x", "0", "300" and values too large for unsigned all throw.
unsigned ParseJobs(const std::string& text)
{
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value == 0 || value > 256)
        throw EUsageError("Ungültige Anzahl für --jobs: \u201E" + text + "\u201C (erlaubt: 1 bis 256).");
    return value;
}

}  // namespace

TCliOptions ParseCommandLine(const std::vector<std::string>& args)
{
    TCliOptions o;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-" alone, an empty argument, anything not starting with '-', and every argument after
        // "--" are taken as paths.
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            o.Paths.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // The name ends at the first '=', so "--pattern=a=b" gives the value "a=b". Without '=',
        // substr(0, npos) keeps the whole argument as the name.
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const std::optional<std::string> inlineValue =
            eq == std::string::npos ? std::nullopt : std::optional<std::string>(arg.substr(eq + 1));
        // Without an inline value, the next argument is consumed even if it starts with '-':
        // "--pattern --quiet" sets the pattern to "--quiet".
        auto takeValue = [&]() -> std::string {
            if (inlineValue)
                return *inlineValue;
            if (i + 1 >= args.size())
                throw EUsageError("Der Option " + name + " fehlt ein Wert.");
            // Pre-incrementing i makes the for loop skip the argument that was consumed as the
            // value.
            return args[++i];
        };
        // Rejects the "=value" form for options that take no value; a following argument is left
        // alone.
        auto noValue = [&] {
            if (inlineValue)
                throw EUsageError("Die Option " + name + " nimmt keinen Wert.");
        };

        // Both tables are scanned in full. Their names are distinct, so at most one entry matches.
        // A repeated option simply overwrites the earlier value, so the last one wins.
        bool known = false;
        for (const TValueOption& v : ValueOptions)
            if (name == v.Name) {
                o.*v.Field = takeValue();
                known = true;
            }
        for (const TSwitch& s : Switches)
            if (name == s.On || name == s.Off) {
                noValue();
                o.*s.Field = name == s.On;
                known = true;
            }
        if (known)
            continue;

        // Short options only match on their own or with '=': "-j=4" works, but "-j4" is reported
        // as an unknown option.
        if (name == "--jobs" || name == "-j") {
            o.Jobs = ParseJobs(takeValue());
        } else if (name == "--json") {
            noValue();
            o.Json = true;
        } else if (name == "--quiet" || name == "-q") {
            noValue();
            o.Quiet = true;
        } else if (name == "--help" || name == "-h") {
            noValue();
            o.Help = true;
        } else if (name == "--version") {
            noValue();
            o.Version = true;
        } else {
            throw EUsageError("Unbekannte Option: " + name);
        }
    }
    // --help and --version may stand without a path; the check comes only after every argument has
    // been parsed.
    if (o.Paths.empty() && !o.Help && !o.Version)
        throw EUsageError("Keine Datei und kein Ordner angegeben.");
    return o;
}

// Options that are unset leave the setting untouched; value_or writes the config's own value back.
void ApplyOverrides(const TCliOptions& cli, TConfig& config)
{
    if (cli.Pattern)
        config.Pattern = *cli.Pattern;
    if (cli.OutputDir) {
        // A given output folder also forces the fixed-folder mode, whatever mode was loaded.
        config.OutputMode = TOutputMode::omFixedFolder;
        config.OutputDir = *cli.OutputDir;
    }
    config.Overwrite = cli.Overwrite.value_or(config.Overwrite);
    config.EmbedOriginal = cli.EmbedOriginal.value_or(config.EmbedOriginal);
    config.PartialAsInvoice = cli.PartialAsInvoice.value_or(config.PartialAsInvoice);
    config.GiroCode = cli.GiroCode.value_or(config.GiroCode);
    if (cli.FontName)
        config.FontName = *cli.FontName;
}

std::string HelpText()
{
    return "Aufruf: vellumo-cli [OPTIONEN] PFAD...\n"
           "\n"
           "Wandelt X-Rechnungen (XML in UBL 2.1 oder UN/CEFACT CII) in ZUGFeRD-PDF-Dateien\n"
           "(PDF/A-3 mit eingebetteter factur-x.xml) um. Ein Ordner steht für die XML-Dateien\n"
           "direkt in ihm (ohne Unterordner). Ohne Optionen gelten die Einstellungen des\n"
           "Programms Vellumo; die Optionen ändern sie nur für diesen Aufruf.\n"
           "\n"
           "Optionen:\n"
           "  --output-dir ORDNER        PDF-Dateien in diesen Ordner schreiben\n"
           "                             (sonst neben die XML-Datei bzw. wie eingestellt)\n"
           "  --pattern MUSTER           Dateiname ohne .pdf, mit Platzhaltern wie {Lieferant},\n"
           "                             {Nummer}, {Art}, {Kaeufer}, {Datum}, {Jahr}, {Monat},\n"
           "                             {Betrag}, {Datei}\n"
           "  --overwrite, --no-overwrite\n"
           "                             vorhandene PDF-Datei ersetzen bzw. \"Name (2).pdf\" wählen\n"
           "  --embed-original, --no-embed-original\n"
           "                             UBL-Original zusätzlich einbetten (oder nicht)\n"
           "  --partial-as-invoice, --no-partial-as-invoice\n"
           "                             Teilrechnung als Rechnung darstellen (oder nicht)\n"
           "  --qr, --no-qr              GiroCode (QR-Code für die SEPA-Überweisung) drucken\n"
           "                             (oder nicht)\n"
           "  --font SCHRIFT             Schriftfamilie der PDF-Datei, z. B. \"DejaVu Sans\"\n"
           "  --config DATEI             diese Einstellungsdatei lesen (wird nie geschrieben)\n"
           "  --json                     je Datei eine Zeile mit einem JSON-Objekt ausgeben\n"
           "  -j, --jobs N               N Dateien gleichzeitig umwandeln (Vorgabe: Anzahl Kerne)\n"
           "  -q, --quiet                nur fehlgeschlagene Dateien melden\n"
           "      --version              Version anzeigen\n"
           "  -h, --help                 diese Hilfe anzeigen\n"
           "\n"
           "Rückgabewert: 0 alles umgewandelt, 1 mindestens eine Datei nicht umgewandelt\n"
           "oder keine XML-Datei gefunden, 2 fehlerhafter Aufruf.\n";
}
