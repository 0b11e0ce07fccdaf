// The main window as a keyboard user and a narrow screen meet it: focus leaves the result list,
// Return acts on what has the focus, the error colour survives every change of scheme, and every
// width down to the minimum keeps the counts whole.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "UiTestSupport.h"
#include "ui/theme/AppTheme.h"
#include "ui/MainWindow.h"

namespace {

// Builds a row in the form AddResultRow takes it. Every row gets the number "R-1", and a failed
// row carries the fixed message that returnOnAFailedRowShowsItsMessage expects after the bare file
// name.
TConvertResult Result(bool ok, const QString& source, const QString& target = {})
{
    TConvertResult r;
    r.Ok = ok;
    r.Source = source.toStdString();
    r.Target = target.toStdString();
    r.Number = "R-1";
    r.Message = ok ? "ok" : "Die Rechnung enthält keine Positionen.";
    return r;
}

// Red pixels in the label as painted, not the colour it claims: a style sheet can overrule a palette.
bool PaintsRed(QWidget* label)
{
    // grab() renders the widget into an image, so the check sees the combined result of palette
    // and style sheet.
    const QImage image = label->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts as red when red is above 180 and green and blue are both below 90.
            // For example, (255,0,0) passes, while dark grey text at (60,60,60) fails on red.
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                return true;
        }
    return false;
}

}  // namespace

// Each test gets a new window holding two rows, built by init and deleted by cleanup. Row 0 is
// converted with FPdf as its target, and row 1 failed with no target.
class TestDesktopUse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(FScratch.isValid());
        // The settings file goes into the scratch folder, which is removed with FScratch when the
        // test object is destroyed.
        uitest::redirectSettings(FScratch.filePath(QStringLiteral("Vellumo.ini")));
        // A stand-in for the desktop's opener that notes what it was asked to open.
        const QString bin = FScratch.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        // The script writes its first argument, with no trailing newline, to a file "opened"
        // beside itself. The tests read that file after putting this folder first on PATH.
        uitest::writeFile(bin + QStringLiteral("/xdg-open"),
                          "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened\"\n");
        // Without the owner-execute bit the shell cannot run the script when it is found through
        // PATH.
        QFile::setPermissions(bin + QStringLiteral("/xdg-open"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The space in the PDF's name checks that the path reaches the opener as one argument; the
        // script quotes "$1" to keep it whole.
        FPdf = uitest::writeFile(FScratch.filePath(QStringLiteral("R 1.pdf")), "%PDF-1.7");
    }

    void init()
    {
        FWindow = new TfrmMain;
        FWindow->AddResultRow(Result(true, QStringLiteral("/in/a.xml"), FPdf));
        FWindow->AddResultRow(Result(false, QStringLiteral("/in/kaputt.xml")));
        FWindow->UpdateButtons();
        FWindow->show();
        FWindow->activateWindow();
        // The window must be active, not merely exposed, because keyClick and focusWidget depend
        // on the window holding keyboard focus.
        QVERIFY(QTest::qWaitForWindowActive(FWindow));
    }

    void cleanup()
    {
        delete FWindow;
        FWindow = nullptr;
    }

    void tabLeavesTheGridAndArrowsMoveBetweenRows_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focusAfter");
        // Tab leaves the grid forward to BtnPdf and Backtab leaves it backward to BtnInfo, with or
        // without Ctrl. Shift+Tab is sent as Key_Backtab with Shift held, as Qt delivers it.
        QTest::newRow("Tab") << int(Qt::NoModifier) << int(Qt::Key_Tab) << QStringLiteral("BtnPdf");
        QTest::newRow("Shift+Tab") << int(Qt::ShiftModifier) << int(Qt::Key_Backtab) << QStringLiteral("BtnInfo");
        QTest::newRow("Ctrl+Tab") << int(Qt::ControlModifier) << int(Qt::Key_Tab) << QStringLiteral("BtnPdf");
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_Backtab)
                                        << QStringLiteral("BtnInfo");
    }
    void tabLeavesTheGridAndArrowsMoveBetweenRows()
    {
        QFETCH(int, modifiers);
        QFETCH(int, key);
        QFETCH(QString, focusAfter);
        grid()->setFocus();
        grid()->selectRow(0);
        // The arrow keys must still move between rows, so the grid keeps arrow navigation while
        // Tab takes focus out of it.
        QTest::keyClick(grid(), Qt::Key_Down);
        QCOMPARE(grid()->currentRow(), 1);
        QTest::keyClick(grid(), Qt::Key_Up);
        QCOMPARE(grid()->currentRow(), 0);

        QTest::keyClick(grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        // Leaving the grid with Tab must not change the current row.
        QCOMPARE(grid()->currentRow(), 0);
    }

    void returnOnAConvertedRowOpensItsPdf()
    {
        const QString bin = FScratch.filePath(QStringLiteral("bin"));
        // An "opened" file left by an earlier test would satisfy the wait below at once, so it is
        // removed first.
        QFile::remove(bin + QStringLiteral("/opened"));
        const QByteArray path = qgetenv("PATH");
        // The script's folder is prepended with the Unix ':' separator, so it is found before any
        // system opener.
        qputenv("PATH", bin.toLocal8Bit() + ':' + path);
        grid()->setFocus();
        grid()->selectRow(0);
        QTest::keyClick(grid(), Qt::Key_Return);
        // The opener runs as a separate process, so the file appears some time after Return; QTRY
        // polls until it exists.
        QTRY_VERIFY(QFile::exists(bin + QStringLiteral("/opened")));
        qputenv("PATH", path);
        QFile opened(bin + QStringLiteral("/opened"));
        QVERIFY(opened.open(QIODevice::ReadOnly));
        // The whole path, including its space, must reach the opener unchanged.
        QCOMPARE(QString::fromUtf8(opened.readAll()), FPdf);
    }

    void returnOnAFailedRowShowsItsMessage()
    {
        grid()->setFocus();
        grid()->selectRow(1);
        // The expected text is the file name without its folder, a blank line, and then the row's
        // message.
        QCOMPARE(modalTextAfter([&] { QTest::keyClick(grid(), Qt::Key_Return); }),
                 QStringLiteral("kaputt.xml\n\nDie Rechnung enthält keine Positionen."));
    }

    void returnPressesTheFocusedButton()
    {
        auto* info = FWindow->findChild<QPushButton*>(QStringLiteral("BtnInfo"));
        info->setFocus();
        QString title;
        // The About dialog runs its own modal loop inside keyClick. This timer is queued before
        // the click, fires inside that loop after 50 ms and closes the dialog. If no dialog is up
        // by then, title stays empty and the compare fails.
        QTimer::singleShot(50, FWindow, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                title = dialog->windowTitle();
                dialog->close();
            }
        });
        QTest::keyClick(info, Qt::Key_Return);
        QCOMPARE(title, QStringLiteral("Über Vellumo"));
    }

    void openWithoutAnOpenerSaysWhatFailed()
    {
        const QByteArray path = qgetenv("PATH");
        // PATH points only at a folder "leer" that is never created, so no xdg-open can be found.
        qputenv("PATH", FScratch.filePath(QStringLiteral("leer")).toLocal8Bit());
        // Row 0 is the converted row, so BtnPdf has a PDF to try to open.
        grid()->selectRow(0);
        const QString text =
            modalTextAfter([&] { FWindow->findChild<QPushButton*>(QStringLiteral("BtnPdf"))->click(); });
        qputenv("PATH", path);
        // The message names the file, the missing program and its package, then a blank line and
        // the full path.
        QCOMPARE(text, QStringLiteral("„R 1.pdf“ konnte nicht geöffnet werden: das Programm xdg-open fehlt "
                                      "(Paket xdg-utils).\n\n") +
                           FPdf);
    }

    void errorStatusStaysRedAcrossEverySchemeChange()
    {
        // The nested loop covers all 16 ordered pairs, including switching a scheme to itself.
        const TAppSkin skins[] = {TAppSkin::skLight, TAppSkin::skDark, TAppSkin::skDarkBlue, TAppSkin::skDarkOrange};
        auto* status = FWindow->findChild<QLabel*>(QStringLiteral("LblStatus"));
        for (const TAppSkin from : skins)
            for (const TAppSkin to : skins) {
                const QString pair = QStringLiteral("%1 -> %2").arg(int(from)).arg(int(to));
                switchScheme(from);
                // The error flag is set under the first scheme and must survive the switch to the
                // second.
                FWindow->SetStatus(QStringLiteral("1 erstellt, 1 nicht umgewandelt – Meldung siehe Liste."), true);
                QVERIFY2(PaintsRed(status), qPrintable(pair));
                switchScheme(to);
                QVERIFY2(PaintsRed(status), qPrintable(pair));
                // Once the error flag is cleared, the label must stop painting red under the new
                // scheme.
                FWindow->SetStatus(QStringLiteral("Bereit."), false);
                QVERIFY2(!PaintsRed(status), qPrintable(pair));
            }
        // Resets to the light scheme so the following test starts from it.
        switchScheme(TAppSkin::skLight);
    }

    void everyWidthKeepsTheCountsWhole()
    {
        // Adds 1234 rows, of which 13 fail (i = 0, 100, …, 1200) and 1221 succeed. With init's one
        // success and one failure, the counts become 1222 and 14.
        for (int i = 0; i < 1234; ++i)
            FWindow->AddResultRow(Result(i % 100 != 0, QStringLiteral("/in/x.xml")));
        FWindow->UpdateButtons();
        auto* count = FWindow->findChild<QLabel*>(QStringLiteral("LblCount"));
        QCOMPARE(count->text(), QStringLiteral("1222 umgewandelt, 14 mit Fehler"));
        auto* sub = FWindow->findChild<QLabel*>(QStringLiteral("LblSub"));
        auto* logo = FWindow->findChild<QLabel*>(QStringLiteral("Logo"));

        // Pending layout requests are flushed so the minimum size is in force before the resize.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // A width of 200 is clamped to the window's minimum, so reading the width back gives that
        // minimum.
        FWindow->resize(200, 700);
        const int minimum = FWindow->width();
        QVERIFY(minimum > 200);
        // Steps of 7 pixels from the minimum width up to 1920.
        for (int width = minimum; width <= 1920; width += 7) {
            FWindow->resize(width, 700);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QString at = QStringLiteral("width %1").arg(width);
            // The label is at least as wide as its text needs, so no part of the counts is cut
            // off.
            QVERIFY2(count->width() >= count->fontMetrics().horizontalAdvance(count->text()), qPrintable(at));
            // The label's rectangle is mapped into window coordinates and must lie entirely inside
            // the window.
            const QRect inWindow(count->mapTo(FWindow, QPoint(0, 0)), count->size());
            QVERIFY2(FWindow->rect().contains(inWindow), qPrintable(at));
            // The subtitle must end left of the logo, so the two never overlap at any width.
            QVERIFY2(sub->geometry().right() < logo->geometry().left(), qPrintable(at));
        }
    }

private:
    // The grid is looked up by object name on every call.
    QTableWidget* grid() const { return FWindow->findChild<QTableWidget*>(QStringLiteral("Grid")); }

    void switchScheme(TAppSkin skin)
    {
        // Applies the scheme globally, then to the window's form, then the window's own colours,
        // in the same order for every switch.
        ApplySkin(skin);
        ApplyFormFill(FWindow);
        FWindow->ApplyColors();
    }

    // The text of the message box that the action brings up, closed again at once.
    QString modalTextAfter(const std::function<void()>& action)
    {
        QString shown;
        // The action may block in a message box's modal loop, so this timer polls all top-level
        // widgets every 20 ms and closes any visible box it finds.
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, FWindow, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                    shown = box->text();
                    box->close();
                }
        });
        watcher.start(20);
        action();
        // Waits at most 5 s; if no box appeared, an empty string is returned. If several boxes
        // appeared, the last one seen sets the text.
        QTest::qWaitFor([&] { return !shown.isEmpty(); }, 5000);
        return shown;
    }

    // Holds the settings file, the script folder and the PDF, and is shared by all tests.
    QTemporaryDir FScratch;
    QString FPdf;
    TfrmMain* FWindow = nullptr;
};

QTEST_MAIN(TestDesktopUse)
#include "TestDesktopUse.moc"
