/*
 * Calls the given work and turns any exception it throws into a modal error box over the parent,
 * so the caller returns normally whether or not the work failed.
 */
#include "ui/GuardedCall.h"

#include <QMessageBox>
#include <exception>

#include "base/UserError.h"

namespace {

void ShowError(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Vellumo"), text, QMessageBox::Ok, parent);
    // Plain text, so the message is shown exactly as written and never read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void RunGuarded(QWidget* parent, const std::function<void()>& work)
{
    try {
        work();
    } catch (const EUserError& error) {
        // User errors are caught first and show their own text, without the prefix the other two
        // cases add.
        ShowError(parent, QString::fromStdString(error.what()));
    } catch (const std::exception& error) {
        ShowError(parent, QStringLiteral("Unerwarteter Fehler: ") + QString::fromStdString(error.what()));
    } catch (...) {
        ShowError(parent, QStringLiteral("Unerwarteter Fehler."));
    }
}
