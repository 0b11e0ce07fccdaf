// A desktop notification through the freedesktop notification service on the session bus.
#pragma once

#include <QString>

// Tells the user that a batch has finished, with its summary; without a notification service
// (or without a session bus) nothing happens, since the window's status line says the same.
void NotifyBatchDone(const QString& summary);
