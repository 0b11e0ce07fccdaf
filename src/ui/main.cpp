// Start-up of the desktop program: settings, colour scheme, main window, event loop.
#include <QApplication>

#include "config/Config.h"
#include "ui/AppTheme.h"
#include "ui/MainWindow.h"
#include "ui/ProgramIcon.h"
#include "ui/UserMessages.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setApplicationName(QStringLiteral("Vellumo"));
    QApplication::setApplicationVersion(QStringLiteral(VELLUMO_VERSION));
    // Lets the desktop match the windows with the installed vellumo.desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vellumo"));
    QApplication::setWindowIcon(ProgramIcon());

    try {
        ApplySkin(Config().Skin);
    } catch (const std::exception& error) {
        ShowError(nullptr, QString::fromStdString(error.what()));
        return 1;
    }

    TfrmMain window;
    window.show();
    return app.exec();
}
