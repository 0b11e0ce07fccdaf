#include "ui/desktop/DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

void NotifyBatchDone(const QString& summary)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The desktop entry lets the notification carry the program's name and icon, and a click bring it up.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("vellumo")}};
    call << QStringLiteral("Vellumo") << 0u << QStringLiteral("vellumo") << QStringLiteral("Umwandlung abgeschlossen")
         << summary << QStringList() << hints << -1;
    // Sent without waiting for an answer: the window must not hang on a slow service.
    bus.call(call, QDBus::NoBlock);
}
