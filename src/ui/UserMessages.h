// Message dialogs with German buttons, and the guard that turns an exception escaping an
// event handler into such a dialog instead of ending the program.
#pragma once

#include <QString>

#include <functional>

class QWidget;

// Asks a yes/no question; "Nein" is the default. True only when the user chose "Ja".
bool AskYesNo(QWidget* parent, const QString& text);

void ShowWarning(QWidget* parent, const QString& text);
void ShowInformation(QWidget* parent, const QString& text);
void ShowError(QWidget* parent, const QString& text);
// The same error without waiting for the user: for failures that arrive later, from outside the
// handler that caused them.
void ReportError(QWidget* parent, const QString& text);

// Runs an event handler's work; an exception that escapes it is shown as an error message.
// Qt must never see an exception leave a slot or an event handler.
void RunGuarded(QWidget* parent, const std::function<void()>& work);
