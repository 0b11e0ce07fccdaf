#include "ui/desktop/DesktopActions.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QProcess>

// Anything with a scheme of two or more letters is a URL; a single letter would be a drive.
QUrl DesktopUrl(const QString& path)
{
    const QUrl url(path, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

QString DesktopFailureReason(int exitCode)
{
    switch (exitCode) {
    case -1:
        return QStringLiteral("das Programm xdg-open fehlt (Paket xdg-utils).");
    case 2:
        return QStringLiteral("die Datei ist nicht mehr vorhanden.");
    case 3:
        return QStringLiteral("auf diesem System ist kein Programm dafür eingerichtet.");
    case 4:
        return QStringLiteral("das zuständige Programm konnte nicht gestartet werden.");
    default:
        return QStringLiteral("xdg-open meldet den Fehler %1.").arg(exitCode);
    }
}

namespace {

// What the user reads: the file's name, what failed, and the full path below for reference.
QString failureText(const QUrl& subject, const QString& what, int exitCode)
{
    const QString shown = subject.isLocalFile() ? subject.toLocalFile() : subject.toString();
    const QString name = subject.isLocalFile() ? QFileInfo(shown).fileName() : shown;
    return QStringLiteral("„%1“ %2: %3\n\n%4").arg(name, what, DesktopFailureReason(exitCode), shown);
}

// xdg-open may run the application in the foreground until it is closed, so the process is
// watched without a time limit and has no parent: ending the program must not end the viewer.
void runXdgOpen(const QUrl& url, const QUrl& subject, const QString& what, const TDesktopFailure& onFailure)
{
    auto* process = new QProcess;
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process, [=](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        if (onFailure)
            onFailure(failureText(subject, what, -1));
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process, [=](int exitCode, QProcess::ExitStatus status) {
        if ((status != QProcess::NormalExit || exitCode != 0) && onFailure)
            onFailure(failureText(subject, what, status == QProcess::NormalExit ? exitCode : 4));
        process->deleteLater();
    });
    process->start();
}

}  // namespace

void OpenFile(const QString& path, TDesktopFailure onFailure)
{
    if (path.isEmpty())
        return;
    const QUrl url = DesktopUrl(path);
    runXdgOpen(url, url, QStringLiteral("konnte nicht geöffnet werden"), onFailure);
}

// The freedesktop file manager interface first; when no file manager answers on the session
// bus, the folder is opened like any other file.
void RevealFile(const QString& path, TDesktopFailure onFailure)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    const QUrl file = QUrl::fromLocalFile(info.absoluteFilePath());
    const QUrl folder = QUrl::fromLocalFile(info.absolutePath());
    const QString what = QStringLiteral("konnte nicht im Dateimanager gezeigt werden");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        runXdgOpen(folder, file, what, onFailure);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                       "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{file.toString()} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 2000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [=] {
        if (watcher->isError())
            runXdgOpen(folder, file, what, onFailure);
        watcher->deleteLater();
    });
}
