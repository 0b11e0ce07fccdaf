/*
 * Wraps QMessageBox with one fixed title, plain-text rendering and German yes/no labels. showBox
 * builds and runs every modal box, and each public function picks only the icon, buttons and
 * default. ReportError shows an error without blocking. RunGuarded turns any exception from an
 * event handler's work into a modal error box.
 */
#include "ui/UserMessages.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <exception>

namespace {

int showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, QStringLiteral("Vellumo"), text, buttons, parent);
    // Plain text, so file names or messages containing < or & appear as written.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    // Only buttons present in the box are renamed, because button() gives null for the others.
    if (QAbstractButton* yes = box.button(QMessageBox::Yes))
        yes->setText(QStringLiteral("Ja"));
    if (QAbstractButton* no = box.button(QMessageBox::No))
        no->setText(QStringLiteral("Nein"));
    // exec blocks in a local event loop and returns the button that was pressed.
    return box.exec();
}

}  // namespace

bool AskYesNo(QWidget* parent, const QString& text)
{
    return showBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void ShowWarning(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowInformation(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowError(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ReportError(QWidget* parent, const QString& text)
{
    // Created on the heap, deleted on close and shown with open(), so the caller returns at once
    // while the box stays up.
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Vellumo"), text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void RunGuarded(QWidget* parent, const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        ShowError(parent, QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(parent, QStringLiteral("Unbekannter Fehler."));
    }
}
