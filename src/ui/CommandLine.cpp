/*
 * Parses the desktop program's arguments into paths, an action and the first unknown option. Also
 * supplies the texts printed for help, for the version and for an unknown option.
 */
#include "ui/CommandLine.h"

#include "config/Config.h"

TCommandLine ParseCommandLine(const QStringList& arguments)
{
    TCommandLine line;
    bool onlyPaths = false;
    for (const QString& argument : arguments) {
        // A lone "-" and anything not starting with a dash are paths. Once "--" is seen every
        // later argument is a path too, so {"--", "-h"} yields the path "-h".
        if (onlyPaths || argument == QLatin1String("-") || !argument.startsWith(QLatin1Char('-'))) {
            line.Paths << argument;
        } else if (argument == QLatin1String("--")) {
            onlyPaths = true;
        } else if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            line.Action = TCommandLine::TAction::Help;
        } else if (argument == QLatin1String("-V") || argument == QLatin1String("--version")) {
            // Version never replaces Help, while Help replaces Version, so both {"-h", "-V"} and
            // {"-V", "-h"} end as Help.
            if (line.Action == TCommandLine::TAction::Run)
                line.Action = TCommandLine::TAction::Version;
        } else if (line.UnknownOption.isEmpty()) {
            line.UnknownOption = argument;
        }
    }
    return line;
}

QString HelpText()
{
    return QStringLiteral(
               "Aufruf: vellumo [OPTION] [DATEI|ORDNER]...\n"
               "Wandelt X-Rechnungen (UBL oder CII) in ZUGFeRD-PDF-Dateien um (PDF/A-3b mit eingebetteter XML).\n"
               "\n"
               "Öffnet das Programmfenster und wandelt die genannten Dateien und die XML-Dateien direkt in den\n"
               "genannten Ordnern um. Ist das Fenster schon offen, übernimmt es die Dateien.\n"
               "\n"
               "Optionen:\n"
               "  -h, --help      diese Hilfe zeigen und beenden\n"
               "  -V, --version   die Version zeigen und beenden\n"
               "  --              alle folgenden Angaben sind Pfade, auch wenn sie mit \"-\" beginnen\n"
               "\n"
               "Einstellungen: %1\n"
               "Umwandeln ohne Fenster: vellumo-cli --help\n")
        .arg(QString::fromStdString(ConfigFilePath()));
}

QString VersionText()
{
    // VELLUMO_VERSION must be a string-literal macro set by the build, since it is joined to the
    // surrounding literals at compile time.
    return QStringLiteral("Vellumo " VELLUMO_VERSION "\n");
}

QString UnknownOptionText(const QString& option)
{
    return QStringLiteral(
               "vellumo: unbekannte Option: %1\nAufruf: vellumo [OPTION] [DATEI|ORDNER]... (--help zeigt die Hilfe)\n")
        .arg(option);
}
