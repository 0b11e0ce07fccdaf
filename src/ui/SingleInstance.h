// One window per user and settings file: a second start of the program hands its files to the
// window that is already open, over a local socket, and ends.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;

// The socket of the program started with the given settings file; programs with other settings
// files (tests, a second profile) keep their own windows.
QString InstanceSocketName(const QString& settingsFile);

// Sends the (absolute) paths to the running program. False when none answers.
bool HandOverToRunningInstance(const QString& socketName, const QStringList& paths);

// Listens for later starts of the program and passes on the paths each one hands over
// (possibly none: the window should then just come to the front).
class TInstanceServer : public QObject {
    Q_OBJECT
public:
    using TFilesHandler = std::function<void(const QStringList& paths)>;
    TInstanceServer(const QString& socketName, TFilesHandler onFiles, QObject* parent = nullptr);
    bool IsListening() const;

private:
    void Accept();
    QLocalServer* FServer;
    TFilesHandler FOnFiles;
};

// Makes every path absolute against the current folder, so the running window, which has a
// folder of its own, finds the same files.
QStringList AbsolutePaths(const QStringList& paths);
