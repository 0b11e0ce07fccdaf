// Hands files and links to the desktop: open with the default application, show in the file manager.
#pragma once

#include <QString>
#include <QUrl>

// What the desktop receives for a path or URL: a URL with a scheme as it is, anything else as
// the local file of that (absolute) path. No shell is involved, so no character needs quoting.
QUrl DesktopUrl(const QString& path);

// Opens a file path or a URL (http, https, mailto) with the desktop's default application.
// Returns at once; the outcome is not reported.
void OpenFile(const QString& path);

// Shows the file selected in the file manager; without a file manager that offers this,
// opens the folder that holds the file.
void RevealFile(const QString& path);
