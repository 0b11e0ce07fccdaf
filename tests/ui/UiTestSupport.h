// Helpers shared by the Qt tests of the main window: a scratch folder with our own invoices,
// the settings file redirected into it, and a real drop of file URLs.
#pragma once

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

namespace uitest {

// The folder with the project's fixtures for the window tests.
inline QString fixtureDir()
{
    return qEnvironmentVariable("VELLUMO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/ui");
}

// Points the settings at a file inside the scratch folder; must run before the first use of the settings.
inline void redirectSettings(const QString& iniFile)
{
    qputenv("VELLUMO_CONFIG", iniFile.toUtf8());
}

// Copies a fixture invoice into a folder under a new name and returns its path.
inline QString copyFixture(const QString& fixture, const QString& folder, const QString& name)
{
    QDir().mkpath(folder);
    const QString target = folder + QLatin1Char('/') + name;
    QFile::remove(target);
    QFile::copy(fixtureDir() + QLatin1Char('/') + fixture, target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

// Writes a small text file (something that is no invoice) and returns its path.
inline QString writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// Drags the URLs over the target and drops them, as a file manager does; returns whether the drop was taken.
inline bool dropUrls(QWidget* target, const QList<QUrl>& urls)
{
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint position = target->rect().center();
    QDragEnterEvent enter(position, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(position), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

inline bool dropFiles(QWidget* target, const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    return dropUrls(target, urls);
}

}  // namespace uitest
