// Hands files and links to the desktop: open with the default application, show in the file manager.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// What the desktop receives for a path or URL: a URL with a scheme as it is, anything else as
// the local file of that (absolute) path. No shell is involved, so no character needs quoting.
QUrl DesktopUrl(const QString& path);

// Receives a German message naming the file and what failed, once the desktop has refused.
using TDesktopFailure = std::function<void(const QString& message)>;

// Opens a file path or a URL (http, https, mailto) with the desktop's default application
// (xdg-open). Returns at once; a refusal reaches onFailure later.
void OpenFile(const QString& path, TDesktopFailure onFailure = {});

// Shows the file selected in the file manager; without a file manager that offers this,
// opens the folder that holds the file. A refusal reaches onFailure later.
void RevealFile(const QString& path, TDesktopFailure onFailure = {});

// Why xdg-open did not open something, from its exit code (-1: it could not be started).
QString DesktopFailureReason(int exitCode);
