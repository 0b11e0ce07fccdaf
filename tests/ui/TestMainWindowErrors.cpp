// A failure that escapes a handler of the main window (here: a settings file that cannot be
// written at the end of a batch) is shown in a message dialog; the program carries on.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "UiTestSupport.h"
#include "config/Config.h"
#include "ui/MainWindow.h"

class TestMainWindowErrors : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void unsavableSettingsAreReportedAfterTheSummary();

private:
    QTemporaryDir FScratch;
};

void TestMainWindowErrors::initTestCase()
{
    QVERIFY(FScratch.isValid());
    // A regular file where the settings folder should be: the folder can never be created.
    uitest::writeFile(FScratch.filePath(QStringLiteral("blocked")), "");
    uitest::redirectSettings(FScratch.filePath(QStringLiteral("blocked/Vellumo.ini")));
}

void TestMainWindowErrors::unsavableSettingsAreReportedAfterTheSummary()
{
    TfrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* grid = window.findChild<QTableWidget*>(QStringLiteral("Grid"));
    auto* status = window.findChild<QLabel*>(QStringLiteral("LblStatus"));

    QString shown;
    QString statusWhenShown;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, &window, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            statusWhenShown = status->text();
            box->accept();
        }
    });
    watcher.start(20);

    const QString bad = uitest::writeFile(FScratch.filePath(QStringLiteral("kaputt.xml")), "<kaputt");
    QVERIFY(uitest::dropFiles(window.findChild<QWidget*>(QStringLiteral("DropZone")), {bad}));
    QTRY_COMPARE(shown, QStringLiteral("Die Einstellungen konnten nicht gespeichert werden: ") +
                            FScratch.filePath(QStringLiteral("blocked/Vellumo.ini")));
    QCOMPARE(statusWhenShown, QStringLiteral("0 erstellt, 1 nicht umgewandelt – Meldung siehe Liste."));

    // The window is usable again: not busy, the list and its buttons up to date.
    QVERIFY(!window.IsBusy());
    QCOMPARE(grid->rowCount(), 1);
    QVERIFY(window.findChild<QPushButton*>(QStringLiteral("BtnClear"))->isEnabled());
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("LblCount"))->text(),
             QStringLiteral("0 umgewandelt, 1 mit Fehler"));
}

QTEST_MAIN(TestMainWindowErrors)
#include "TestMainWindowErrors.moc"
