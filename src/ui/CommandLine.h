// The command line of the desktop program: the files and folders to convert, and the two
// options that print something and end the program without opening a window.
#pragma once

#include <QString>
#include <QStringList>

struct TCommandLine {
    enum class TAction { Run, Help, Version };
    TAction Action = TAction::Run;
    QStringList Paths;      // in the given order; after "--" every argument is a path
    QString UnknownOption;  // the first argument that looks like an option but is none
};

// Reads the arguments without the program name. --help and --version win wherever they stand
// before "--", also next to an unknown option.
TCommandLine ParseCommandLine(const QStringList& arguments);

// The texts printed for --help and --version, each ending in a line break.
QString HelpText();
QString VersionText();
// The two lines printed on standard error for an unknown option.
QString UnknownOptionText(const QString& option);
