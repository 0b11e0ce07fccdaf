#include "ui/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

#include <filesystem>

#include "base/PlatformFolders.h"

namespace {

constexpr int ConnectTimeoutMs = 1000;
constexpr int WriteTimeoutMs = 3000;

}  // namespace

QString InstanceSocketName(const QString& settingsFile)
{
    const QByteArray key =
        QCryptographicHash::hash(QFileInfo(settingsFile).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(12);
    // The per-user runtime folder when the session has one; the shared temporary folder needs the user id.
    const std::filesystem::path runtime = SessionRuntimeFolder();
    if (!runtime.empty())
        return QString::fromStdString((runtime / ("vellumo-" + key.toStdString())).string());
    const std::string name = "vellumo-" + std::to_string(::getuid()) + "-" + key.toStdString();
    return QString::fromStdString((TempFolder() / name).string());
}

bool HandOverToRunningInstance(const QString& socketName, const QStringList& paths)
{
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << paths;
    socket.write(message);
    if (!socket.waitForBytesWritten(WriteTimeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(WriteTimeoutMs);
    return true;
}

TInstanceServer::TInstanceServer(const QString& socketName, TFilesHandler onFiles, QObject* parent)
    : QObject(parent), FServer(new QLocalServer(this)), FOnFiles(std::move(onFiles))
{
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    // Nobody answered on the socket before this call, so a socket file left there is one of a
    // program that ended without cleaning up.
    if (!FServer->listen(socketName) && FServer->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(socketName);
        FServer->listen(socketName);
    }
    connect(FServer, &QLocalServer::newConnection, this, &TInstanceServer::Accept);
}

bool TInstanceServer::IsListening() const
{
    return FServer->isListening();
}

void TInstanceServer::Accept()
{
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        // The socket keeps what arrives until the other side has written everything and gone.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            const QByteArray received = socket->readAll();
            socket->deleteLater();
            QStringList paths;
            QDataStream in(received);
            in >> paths;
            FOnFiles(paths);
        });
    }
}

QStringList AbsolutePaths(const QStringList& paths)
{
    QStringList absolute;
    for (const QString& path : paths)
        absolute << QFileInfo(path).absoluteFilePath();
    return absolute;
}
