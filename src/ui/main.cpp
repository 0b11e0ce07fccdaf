// Start-up of the desktop program: command line, settings, colour scheme, main window, event loop.
#include <QApplication>
#include <cstdio>

#include "config/Config.h"
#include "ui/theme/AppTheme.h"
#include "ui/CommandLine.h"
#include "ui/MainWindow.h"
#include "ui/ProgramIcon.h"
#include "ui/QtTranslations.h"
#include "ui/SingleInstance.h"
#include "ui/UserMessages.h"

namespace {

int Print(std::FILE* out, const QString& text, int exitCode)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.data(), 1, size_t(bytes.size()), out);
    return exitCode;
}

void BringToFront(QWidget& window)
{
    if (window.isMinimized())
        window.showNormal();
    window.raise();
    window.activateWindow();
}

}  // namespace

int main(int argc, char* argv[])
{
    // Help and version are answered before the window system is touched, so they work without a display.
    QStringList rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    const TCommandLine early = ParseCommandLine(rawArguments);
    if (early.Action == TCommandLine::TAction::Help)
        return Print(stdout, HelpText(), 0);
    if (early.Action == TCommandLine::TAction::Version)
        return Print(stdout, VersionText(), 0);

    QApplication app(argc, argv);
    // Qt has taken its own options (-platform, -style ...); what is left is ours.
    const TCommandLine line = ParseCommandLine(QCoreApplication::arguments().mid(1));
    if (!line.UnknownOption.isEmpty())
        return Print(stderr, UnknownOptionText(line.UnknownOption), 2);

    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setApplicationName(QStringLiteral("Vellumo"));
    QApplication::setApplicationVersion(QStringLiteral(VELLUMO_VERSION));
    // Lets the desktop match the windows with the installed vellumo.desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vellumo"));
    QApplication::setWindowIcon(ProgramIcon());
    InstallGermanQtTranslations(app);

    const QString socketName = InstanceSocketName(QString::fromStdString(ConfigFilePath()));
    if (HandOverToRunningInstance(socketName, AbsolutePaths(line.Paths)))
        return 0;

    try {
        ApplySkin(Config().Skin);
    } catch (const std::exception& error) {
        ShowError(nullptr, QString::fromStdString(error.what()));
        return 1;
    }

    TfrmMain window;
    const TInstanceServer server(socketName, [&window](const QStringList& paths) {
        BringToFront(window);
        RunGuarded(&window, [&] { window.AddFiles(paths); });
    });
    window.show();
    return app.exec();
}
