#include "ui/DesktopActions.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

// Anything with a scheme of two or more letters is a URL; a single letter would be a drive.
QUrl DesktopUrl(const QString& path)
{
    const QUrl url(path, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

void OpenFile(const QString& path)
{
    if (!path.isEmpty())
        QDesktopServices::openUrl(DesktopUrl(path));
}

// The freedesktop file manager interface; a short timeout keeps the window responsive when
// the session bus has no one answering.
static bool showItemOverDBus(const QUrl& file)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                       "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{file.toString()} << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void RevealFile(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (showItemOverDBus(QUrl::fromLocalFile(info.absoluteFilePath())))
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}
