// The program converts what its command line names once its window has appeared: files and
// folders in order, and a path that does not exist as a failed row of its own.
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

#include "UiTestSupport.h"
#include "ui/MainWindow.h"

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void argumentsAreConvertedAfterTheWindowAppeared();
};

void TestStartup::argumentsAreConvertedAfterTheWindowAppeared()
{
    QElapsedTimer clock;
    clock.start();
    TfrmMain window;
    window.show();
    auto* grid = window.findChild<QTableWidget*>(QStringLiteral("Grid"));
    QCOMPARE(grid->rowCount(), 0);
    QTRY_COMPARE(grid->rowCount(), 3);
    QVERIFY(clock.elapsed() >= 250);
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("UI-2026-002"));
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("✗  Fehler"));
    QCOMPARE(grid->item(1, 5)->text(), QStringLiteral("fehlt.xml"));
    QCOMPARE(grid->item(1, 6)->text(), QStringLiteral("Datei nicht gefunden."));
    QCOMPARE(grid->item(2, 2)->text(), QStringLiteral("UI-2026-001"));
    QTRY_COMPARE(window.findChild<QLabel*>(QStringLiteral("LblStatus"))->text(),
                 QStringLiteral("2 erstellt, 1 nicht umgewandelt – Meldung siehe Liste."));
}

// The command line of the program under test is made up here; Qt Test gets its own.
int main(int argc, char* argv[])
{
    QTemporaryDir scratch;
    uitest::redirectSettings(scratch.filePath(QStringLiteral("Vellumo.ini")));
    const QString folder = scratch.filePath(QStringLiteral("Eingang"));
    uitest::copyFixture(QStringLiteral("ubl-invoice.xml"), folder, QStringLiteral("b.xml"));
    const QString single =
        uitest::copyFixture(QStringLiteral("cii-invoice.xml"), scratch.path(), QStringLiteral("a.xml"));

    QByteArray program(argv[0]);
    QByteArray first = single.toLocal8Bit();
    QByteArray missing = scratch.filePath(QStringLiteral("fehlt.xml")).toLocal8Bit();
    QByteArray second = folder.toLocal8Bit();
    std::vector<char*> arguments{program.data(), first.data(), missing.data(), second.data()};
    int count = int(arguments.size());
    QApplication app(count, arguments.data());
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestStartup.moc"
