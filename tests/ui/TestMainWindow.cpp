// The main window driven as a user drives it: files and folders dropped on it, the batch and its
// summary, the result list with its buttons and count line.
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>

#include "UiTestSupport.h"
#include "config/Config.h"
#include "ui/MainWindow.h"

// The settings are redirected once for the whole class. Each test then gets a fresh case folder in
// FCase and a new window.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dropOfFolderAndFilesConvertsEachAndSummarises();
    void droppedFolderWithoutXmlFilesReportsNothingFound();
    void dropWithoutLocalFilesIsRefused();
    void dragWithFilesHighlightsTheDropZone();
    void singleSuccessNamesThePdf();
    void secondBatchIsRefusedWhileBusy();
    void clearingBetweenFilesKeepsTheFollowingResults();
    void batchRunsOffTheWindowThreadAndCancelKeepsEveryRow();
    void closingDuringBatchStopsAfterTheFilesInFlight();
    void fileNamesReachTheStatusLineLiterally();
    void clearingEmptiesListCountAndButtons();
    void selectionDecidesTheButtons();
    void doubleClickOnFailedRowShowsItsMessage();

private:
    // These helpers find widgets by object name, which ties the tests to the names the window
    // sets.
    QLabel* label(const char* name) const { return FWindow->findChild<QLabel*>(QLatin1String(name)); }
    QPushButton* button(const char* name) const { return FWindow->findChild<QPushButton*>(QLatin1String(name)); }
    QTableWidget* grid() const { return FWindow->findChild<QTableWidget*>(QStringLiteral("Grid")); }
    QWidget* dropZone() const { return FWindow->findChild<QWidget*>(QStringLiteral("DropZone")); }
    // Drops the paths on the drop zone and waits until their batch has finished.
    void dropAndWait(const QStringList& paths, int expectedRows);
    QString folder(const QString& name) const { return FScratch.filePath(name); }
    QStringList sameInvoiceTimes(int count);
    void verifyRowsMatchWholePdfs(int fileCount);

    // Holds the settings file and every case folder.
    QTemporaryDir FScratch;
    std::optional<QTemporaryDir> FCase;  // a fresh folder for each test
    TfrmMain* FWindow = nullptr;
};

void TestMainWindow::initTestCase()
{
    QVERIFY(FScratch.isValid());
    uitest::redirectSettings(FScratch.filePath(QStringLiteral("settings/Vellumo.ini")));
    // Confirms that Config reads the redirected path, so later checks read the same file the
    // window writes.
    QCOMPARE(QString::fromStdString(Config().FileName()), FScratch.filePath(QStringLiteral("settings/Vellumo.ini")));
}

void TestMainWindow::init()
{
    // The XXXXXX part is filled in with random characters. emplace destroys the previous test's
    // folder, removing it, before creating the new one.
    FCase.emplace(FScratch.filePath(QStringLiteral("case-XXXXXX")));
    FWindow = new TfrmMain;
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow));
}

void TestMainWindow::cleanup()
{
    // FCase is kept until the next init, so files written by this test stay readable up to then.
    delete FWindow;
    FWindow = nullptr;
}

void TestMainWindow::dropAndWait(const QStringList& paths, int expectedRows)
{
    // dropFiles reports whether the drop was accepted. Rows can appear before the batch ends, so
    // the wait for the row count is followed by a wait for the window to stop being busy.
    QVERIFY(uitest::dropFiles(dropZone(), paths));
    QTRY_COMPARE(grid()->rowCount(), expectedRows);
    QTRY_VERIFY(!FWindow->IsBusy());
}

void TestMainWindow::dropOfFolderAndFilesConvertsEachAndSummarises()
{
    const QString inbox = FCase->filePath(QStringLiteral("inbox"));
    uitest::copyFixture(QStringLiteral("ubl-invoice.xml"), inbox, QStringLiteral("a-ubl.xml"));
    // The upper-case extension ".XML" must still be picked up from the folder.
    uitest::copyFixture(QStringLiteral("cii-invoice.xml"), inbox, QStringLiteral("b-cii.XML"));
    uitest::copyFixture(QStringLiteral("ubl-invoice.xml"), inbox + QStringLiteral("/sub"),
                        QStringLiteral("deeper.xml"));
    // A non-XML file inside the dropped folder is skipped. notes.txt, dropped directly, is
    // converted and fails, which makes the third row.
    uitest::writeFile(inbox + QStringLiteral("/readme.txt"), "not in the batch");
    const QString notes = uitest::writeFile(FCase->filePath(QStringLiteral("notes.txt")), "keine Rechnung");

    dropAndWait({inbox, notes}, 3);

    // The columns checked are: 0 the state, 2 the invoice number, 3 the date, 4 the amount, 5 the
    // source name with its format, and 6 the PDF name relative to the source folder (or the error
    // message for a failed row).
    QCOMPARE(grid()->item(0, 0)->text(), QStringLiteral("✓  OK"));
    QCOMPARE(grid()->item(0, 1)->text(), QStringLiteral("Tischlerei Brandt & Söhne"));
    QCOMPARE(grid()->item(0, 2)->text(), QStringLiteral("UI-2026-001"));
    QCOMPARE(grid()->item(0, 3)->text(), QStringLiteral("02.03.2026"));
    QCOMPARE(grid()->item(0, 4)->text(), QStringLiteral("1.428,00 EUR"));
    QVERIFY(grid()->item(0, 5)->text().endsWith(QStringLiteral(" (UBL)")));
    QVERIFY(QFileInfo::exists(inbox + QLatin1Char('/') + grid()->item(0, 6)->text()));
    QCOMPARE(grid()->item(1, 0)->text(), QStringLiteral("✓  OK"));
    QCOMPARE(grid()->item(1, 4)->text(), QStringLiteral("303,45 EUR"));
    QVERIFY(grid()->item(1, 5)->text().endsWith(QStringLiteral(" (CII)")));
    QCOMPARE(grid()->item(2, 0)->text(), QStringLiteral("✗  Fehler"));
    QCOMPARE(grid()->item(2, 5)->text(), QStringLiteral("notes.txt"));
    QVERIFY(!grid()->item(2, 6)->text().isEmpty());
    QVERIFY(!QFileInfo::exists(inbox + QStringLiteral("/sub/deeper.pdf")));

    QCOMPARE(label("LblStatus")->text(), QStringLiteral("2 erstellt, 1 nicht umgewandelt – Meldung siehe Liste."));
    // 0xffff0000 is opaque pure red, the colour used for a status that reports failures.
    QCOMPARE(label("LblStatus")->palette().color(QPalette::WindowText), QColor::fromRgba(0xffff0000));
    QCOMPARE(label("LblCount")->text(), QStringLiteral("2 umgewandelt, 1 mit Fehler"));
    // The current row follows the last row added.
    QCOMPARE(grid()->currentRow(), 2);

    // The folder of the last file counts, also when that file failed; the file on disk says so.
    QSettings ini(QString::fromStdString(Config().FileName()), QSettings::IniFormat);
    // The stored folder is FCase itself, the folder of notes.txt, and not inbox.
    QCOMPARE(ini.value(QStringLiteral("Allgemein/LetzterOrdner")).toString(), FCase->path());
}

void TestMainWindow::droppedFolderWithoutXmlFilesReportsNothingFound()
{
    const QString empty = FCase->filePath(QStringLiteral("empty"));
    QDir().mkpath(empty + QStringLiteral("/sub"));
    // The only XML file is in a subfolder, which is not searched. The second path does not exist,
    // so neither drop target yields a file.
    uitest::copyFixture(QStringLiteral("ubl-invoice.xml"), empty + QStringLiteral("/sub"), QStringLiteral("x.xml"));

    QVERIFY(uitest::dropFiles(dropZone(), {empty, FCase->filePath(QStringLiteral("missing.xml"))}));
    QTRY_COMPARE(label("LblStatus")->text(), QStringLiteral("Keine XML-Dateien gefunden."));
    QCOMPARE(label("LblStatus")->palette().color(QPalette::WindowText), QColor::fromRgba(0xffff0000));
    QCOMPARE(grid()->rowCount(), 0);
}

void TestMainWindow::dropWithoutLocalFilesIsRefused()
{
    // A drop of a URL that is not a local file is rejected, and both the drop text and the status
    // stay unchanged.
    QVERIFY(!uitest::dropUrls(dropZone(), {QUrl(QStringLiteral("https://example.com/r.xml"))}));
    QCOMPARE(label("LblDrop1")->text(), QStringLiteral("X-Rechnungen hierher ziehen"));
    QCOMPARE(label("LblStatus")->text(), QStringLiteral("Bereit."));
}

void TestMainWindow::dragWithFilesHighlightsTheDropZone()
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(FCase->path())});
    // Move is offered along with Copy, but the accepted action must be Copy, so the dropped files
    // are never moved.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid()->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QCOMPARE(label("LblDrop1")->text(), QStringLiteral("Loslassen zum Umwandeln"));

    QDragLeaveEvent leave;
    // The leave event goes to the window itself, and the drop zone text returns to its idle
    // wording.
    QApplication::sendEvent(FWindow, &leave);
    QCOMPARE(label("LblDrop1")->text(), QStringLiteral("X-Rechnungen hierher ziehen"));
}

void TestMainWindow::singleSuccessNamesThePdf()
{
    const QString file =
        uitest::copyFixture(QStringLiteral("cii-invoice.xml"), FCase->path(), QStringLiteral("one.xml"));
    // Dropped on the result list: the whole window takes files.
    QVERIFY(uitest::dropFiles(grid()->viewport(), {file}));
    QTRY_COMPARE(grid()->rowCount(), 1);
    QTRY_VERIFY(!FWindow->IsBusy());
    const QString pdf = FCase->path() + QLatin1Char('/') + grid()->item(0, 6)->text();
    QVERIFY(QFileInfo::exists(pdf));
    // The status names the full path of the PDF, built from the source folder and column 6.
    QCOMPARE(label("LblStatus")->text(), QStringLiteral("ZUGFeRD-PDF erstellt: ") + pdf);
    // The status uses the same colour as LblSub, that is, not the error colour.
    QCOMPARE(label("LblStatus")->palette().color(QPalette::WindowText),
             label("LblSub")->palette().color(QPalette::WindowText));
    // With no failures, the count line leaves out the error part.
    QCOMPARE(label("LblCount")->text(), QStringLiteral("1 umgewandelt"));
}

void TestMainWindow::secondBatchIsRefusedWhileBusy()
{
    const QString first =
        uitest::copyFixture(QStringLiteral("ubl-invoice.xml"), FCase->path(), QStringLiteral("first.xml"));
    const QString second =
        uitest::copyFixture(QStringLiteral("cii-invoice.xml"), FCase->path(), QStringLiteral("second.xml"));
    QVERIFY(uitest::dropFiles(dropZone(), {first}));
    bool sawBusy = false;
    // Queued behind the start of the batch, so it runs while the batch lets events through.
    QTimer::singleShot(0, FWindow, [&] {
        sawBusy = FWindow->IsBusy();
        FWindow->ConvertFiles({second});
        uitest::dropFiles(dropZone(), {second, second});
    });
    QTRY_VERIFY(sawBusy);
    QTRY_VERIFY(!FWindow->IsBusy());
    // Waits a little longer so that rows from a wrongly started second batch would have time to
    // arrive.
    QTest::qWait(50);
    QCOMPARE(grid()->rowCount(), 1);
    // "UI-2026-001" is the number of the UBL fixture, the first file.
    QCOMPARE(grid()->item(0, 2)->text(), QStringLiteral("UI-2026-001"));
}

void TestMainWindow::clearingBetweenFilesKeepsTheFollowingResults()
{
    const QStringList files = sameInvoiceTimes(30);
    int rowsAtClear = 0;
    auto* progress = FWindow->findChild<QProgressBar*>(QStringLiteral("Progress"));
    connect(progress, &QProgressBar::valueChanged, FWindow, [&](int value) {
        // Ignores the reset to 0 at the batch start, and any value after the one clear.
        if (rowsAtClear > 0 || value < 1)
            return;
        QVERIFY(FWindow->IsBusy());
        rowsAtClear = grid()->rowCount();
        QVERIFY(button("BtnClear")->isEnabled());
        // Clear must work while busy. For example, if 4 rows exist at the click, the remaining 26
        // arrive afterwards and the count line reads "26 umgewandelt".
        button("BtnClear")->click();
    });
    QVERIFY(uitest::dropFiles(dropZone(), files));
    QTRY_VERIFY(rowsAtClear > 0);
    QTRY_VERIFY(!FWindow->IsBusy());
    QCOMPARE(grid()->rowCount(), 30 - rowsAtClear);
    QCOMPARE(label("LblCount")->text(), QStringLiteral("%1 umgewandelt").arg(30 - rowsAtClear));
    // The status still sums the whole batch of 30, while the count line counts only the rows left
    // in the list.
    QCOMPARE(label("LblStatus")->text(), QStringLiteral("30 ZUGFeRD-PDF-Dateien erstellt."));
}

// Many copies of one invoice, so that every file asks for the same PDF name; enough of them that
// a batch is still running when the first rows are back.
QStringList TestMainWindow::sameInvoiceTimes(int count)
{
    QStringList files;
    for (int i = 0; i < count; ++i)
        files << uitest::copyFixture(QStringLiteral("ubl-invoice.xml"), FCase->path(),
                                     QStringLiteral("in-%1.xml").arg(i, 2, 10, QLatin1Char('0')));
    return files;
}

// After a cancelled or closed batch: one row per PDF written, each PDF whole, named as a
// one-by-one run names the same files (the first "X.pdf", then "X (2).pdf", ...).
void TestMainWindow::verifyRowsMatchWholePdfs(int fileCount)
{
    const int rows = grid()->rowCount();
    QVERIFY(rows >= 1);
    // Fewer rows than files shows that the batch really stopped early.
    QVERIFY2(rows < fileCount, "the batch was not stopped");
    const QStringList pdfs = QDir(FCase->path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    // One PDF per row means no PDF was written without a matching row.
    QCOMPARE(pdfs.size(), rows);
    const QString first = grid()->item(0, 6)->text();
    QVERIFY(first.endsWith(QStringLiteral(".pdf")));
    for (int row = 0; row < rows; ++row) {
        QCOMPARE(grid()->item(row, 0)->text(), QStringLiteral("✓  OK"));
        // chopped(4) removes ".pdf". For example, row 2 of "X.pdf" expects "X (3).pdf".
        const QString expected = row == 0 ? first : first.chopped(4) + QStringLiteral(" (%1).pdf").arg(row + 1);
        QCOMPARE(grid()->item(row, 6)->text(), expected);
        QFile pdf(FCase->filePath(expected));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // "%%EOF" near the end shows that the PDF was written completely, not cut off mid-write.
        QVERIFY2(bytes.right(16).contains("%%EOF"), qPrintable(expected));
    }
}

void TestMainWindow::batchRunsOffTheWindowThreadAndCancelKeepsEveryRow()
{
    const QStringList files = sameInvoiceTimes(60);
    bool cancelled = false;
    // Cancels once, as soon as the first row is inserted.
    connect(grid()->model(), &QAbstractItemModel::rowsInserted, FWindow, [&] {
        if (cancelled)
            return;
        cancelled = true;
        QVERIFY(button("BtnCancel")->isVisible());
        button("BtnCancel")->click();
    });
    FWindow->ConvertFiles(files);
    // The call returns at once; the window goes on handling events while the files convert.
    QVERIFY(FWindow->IsBusy());
    QCOMPARE(grid()->rowCount(), 0);
    auto* progress = FWindow->findChild<QProgressBar*>(QStringLiteral("Progress"));
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->maximum(), 60);
    QTRY_VERIFY(cancelled);
    QTRY_VERIFY(!FWindow->IsBusy());
    // Lets rows still queued from finished files arrive before counting.
    QTest::qWait(50);
    verifyRowsMatchWholePdfs(60);
    QCOMPARE(progress->value(), grid()->rowCount());
    QVERIFY(!progress->isVisible());
    QCOMPARE(label("LblStatus")->text(),
             QStringLiteral("Abgebrochen nach %1 von 60 Dateien: %1 erstellt, 0 nicht umgewandelt.")
                 .arg(grid()->rowCount()));
}

void TestMainWindow::closingDuringBatchStopsAfterTheFilesInFlight()
{
    const QStringList files = sameInvoiceTimes(60);
    bool closed = false;
    // Closed as soon as the first file is back, before the window's queue could fall behind the workers.
    auto* progress = FWindow->findChild<QProgressBar*>(QStringLiteral("Progress"));
    // Closes once, on the first progress step above 0.
    connect(progress, &QProgressBar::valueChanged, FWindow, [&](int value) {
        if (closed || value < 1)
            return;
        closed = true;
        FWindow->close();
    });
    QVERIFY(uitest::dropFiles(dropZone(), files));
    QTRY_VERIFY(closed);
    // close() returns only after the files in flight are finished and listed.
    QVERIFY(!FWindow->isVisible());
    // Checked without waiting, because close() has already let the batch finish.
    QVERIFY(!FWindow->IsBusy());
    QTest::qWait(50);
    verifyRowsMatchWholePdfs(60);
}

void TestMainWindow::fileNamesReachTheStatusLineLiterally()
{
    const QString file =
        uitest::copyFixture(QStringLiteral("ubl-invoice.xml"), FCase->path(), QStringLiteral("Müller & <b>Sohn.xml"));
    QVERIFY(uitest::dropFiles(dropZone(), {file}));
    QString progress;
    // Fires once the batch is running and reads the progress text shown for the file.
    QTimer::singleShot(0, FWindow, [&] { progress = label("LblStatus")->text(); });
    QTRY_COMPARE(grid()->rowCount(), 1);
    QTRY_VERIFY(!FWindow->IsBusy());
    QCOMPARE(progress, QStringLiteral("Wandle um (1 von 1): Müller & <b>Sohn.xml …"));
    // Shown as it is: no markup, and a single "&" is no keyboard hint.
    QCOMPARE(label("LblStatus")->textFormat(), Qt::PlainText);
    // A label with no buddy gives "&" no shortcut role.
    QVERIFY(label("LblStatus")->buddy() == nullptr);
}

void TestMainWindow::clearingEmptiesListCountAndButtons()
{
    // A new window starts with an empty count line and the three row buttons disabled.
    QCOMPARE(label("LblCount")->text(), QString());
    for (const char* name : {"BtnPdf", "BtnReveal", "BtnClear"})
        QVERIFY2(!button(name)->isEnabled(), name);

    // After one success the new row is current, so the buttons that act on it are enabled.
    dropAndWait({uitest::copyFixture(QStringLiteral("ubl-invoice.xml"), FCase->path(), QStringLiteral("r.xml"))}, 1);
    for (const char* name : {"BtnPdf", "BtnReveal", "BtnClear"})
        QVERIFY2(button(name)->isEnabled(), name);

    button("BtnClear")->click();
    QCOMPARE(grid()->rowCount(), 0);
    QCOMPARE(label("LblCount")->text(), QString());
    // Clearing also resets the status to its idle text.
    QCOMPARE(label("LblStatus")->text(), QStringLiteral("Bereit."));
    for (const char* name : {"BtnPdf", "BtnReveal", "BtnClear"})
        QVERIFY2(!button(name)->isEnabled(), name);
}

void TestMainWindow::selectionDecidesTheButtons()
{
    const QString good =
        uitest::copyFixture(QStringLiteral("ubl-invoice.xml"), FCase->path(), QStringLiteral("good.xml"));
    // Malformed XML, so the file fails to convert.
    const QString bad = uitest::writeFile(FCase->filePath(QStringLiteral("bad.xml")), "<kaputt");
    dropAndWait({good, bad}, 2);
    QCOMPARE(label("LblCount")->text(), QStringLiteral("1 umgewandelt, 1 mit Fehler"));
    // After the batch the current row is the last one, the failed file, so the PDF buttons stay
    // disabled while Clear is enabled.
    QVERIFY(!button("BtnPdf")->isEnabled());
    QVERIFY(!button("BtnReveal")->isEnabled());
    QVERIFY(button("BtnClear")->isEnabled());

    // Selecting the converted row enables its PDF buttons.
    grid()->selectRow(0);
    QVERIFY(button("BtnPdf")->isEnabled());
    QVERIFY(button("BtnReveal")->isEnabled());

    // The count line sums the whole list, not only the last batch.
    dropAndWait({good}, 3);
    // The third row is a second success, so the count reads 2 and 1.
    QCOMPARE(label("LblCount")->text(), QStringLiteral("2 umgewandelt, 1 mit Fehler"));
}

void TestMainWindow::doubleClickOnFailedRowShowsItsMessage()
{
    const QString bad = uitest::writeFile(FCase->filePath(QStringLiteral("kaputt.xml")), "<kaputt");
    dropAndWait({bad}, 1);
    const QString message = grid()->item(0, 6)->text();

    QString shown;
    QTimer watcher;
    // Polls for a modal message box every 20 ms, records its text and accepts it.
    connect(&watcher, &QTimer::timeout, FWindow, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    watcher.start(20);
    QSignalSpy doubleClicks(grid(), &QTableWidget::cellDoubleClicked);
    // The double-click targets the date column, not the message column, so the message comes from
    // the row rather than the cell.
    const QPoint cell = grid()->visualItemRect(grid()->item(0, 3)).center();
    // A single click comes first, as with a real mouse, and the signal spy confirms that exactly
    // one double-click is reported.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QCOMPARE(doubleClicks.size(), 1);
    // The shown text is the file name, a blank line, and the row's message from column 6.
    QCOMPARE(shown, QStringLiteral("kaputt.xml\n\n") + message);
}

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
