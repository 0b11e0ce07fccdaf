// The program started as a desktop or a terminal starts it: help and version answered without
// a window, and a second start handing its files to the window that is already open.
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "UiTestSupport.h"
#include "ui/MainWindow.h"
#include "ui/QtTranslations.h"
#include "ui/SingleInstance.h"

namespace {

// Builds the program path by appending "/bin/vellumo" to the folder named in VELLUMO_BINARY_DIR,
// so the build must set that variable before these tests run.
QString programPath()
{
    return qEnvironmentVariable("VELLUMO_BINARY_DIR") + QStringLiteral("/bin/vellumo");
}

// Holds the outcome of one run. ExitCode stays -1 after a timeout or a crash, and Out and Err hold
// the decoded standard output and standard error.
struct TRun {
    int ExitCode = -1;
    QString Out, Err;
};

// Starts the program with the given arguments and environment, in the given working folder if one
// is passed, and waits up to 20 seconds for it to end. A program still running after that is
// killed and reported as an empty TRun, so a hang fails the exit-code check instead of blocking
// the whole suite.
TRun runProgram(const QStringList& arguments, const QProcessEnvironment& environment, const QString& folder = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(programPath(), arguments);
    // The test's own event loop keeps running, so a window in this process can take a hand-over.
    QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // A crash maps to -1, so it can never match an expected code such as 0 or 2. Both channels are
    // read only after the process has ended, so they hold the complete output.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

class TestProgramStart : public QObject {
    Q_OBJECT

private slots:
    // Every test here shares one settings file in the scratch folder. Redirecting it must happen
    // before anything reads the settings, and child processes inherit the variable through
    // systemEnvironment(). The help text is later expected to name this same path.
    void initTestCase()
    {
        QVERIFY(FScratch.isValid());
        FIni = FScratch.filePath(QStringLiteral("Vellumo.ini"));
        uitest::redirectSettings(FIni);
    }

    // Each row gives the arguments and the exact first line of output. The -h row shows that a
    // help option is recognised even after a path.
    void helpAndVersionPrintAndEndWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")}
                                << QStringLiteral("Aufruf: vellumo [OPTION] [DATEI|ORDNER]...");
        QTest::newRow("-h after a path") << QStringList{QStringLiteral("a.xml"), QStringLiteral("-h")}
                                         << QStringLiteral("Aufruf: vellumo [OPTION] [DATEI|ORDNER]...");
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")}
                                   << QStringLiteral("Vellumo " VELLUMO_VERSION);
        QTest::newRow("-V") << QStringList{QStringLiteral("-V")} << QStringLiteral("Vellumo " VELLUMO_VERSION);
    }
    // With DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM removed, these runs pass only if help and
    // version are answered before any display is needed. Help must list the settings file. Version
    // output must be exactly one line.
    void helpAndVersionPrintAndEndWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, firstLine);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const TRun run = runProgram(arguments, environment);
        QCOMPARE(run.ExitCode, 0);
        // section() with 0, 0 keeps the text before the first newline, which is the whole text if
        // no newline occurs.
        QCOMPARE(run.Out.section(QLatin1Char('\n'), 0, 0), firstLine);
        QVERIFY(run.Out.endsWith(QLatin1Char('\n')));
        QCOMPARE(run.Err, QString());
        if (firstLine.startsWith(QStringLiteral("Aufruf")))
            QVERIFY(run.Out.contains(QStringLiteral("\nEinstellungen: ") + FIni + QLatin1Char('\n')));
        else
            QCOMPARE(run.Out, firstLine + QLatin1Char('\n'));
    }

    // Skips instead of failing where Qt's German catalogue is not installed. Otherwise it checks
    // one string from a widget context and one from a dialog context.
    void qtTextsAreGerman()
    {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!QFile::exists(folder + QStringLiteral("/qtbase_de.qm")))
            QSKIP("Qt's German translations are not installed (package qt6-translations-l10n)");
        QVERIFY(InstallGermanQtTranslations(*QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Kopieren"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
    }

    // An unknown option must end with exit code 2, nothing on stdout and the German message on
    // stderr. The offscreen platform lets the run go ahead even where no display exists.
    void unknownOptionIsRefused()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const TRun run = runProgram({QStringLiteral("--gibtsnicht")}, environment);
        QCOMPARE(run.ExitCode, 2);
        QCOMPARE(run.Out, QString());
        QVERIFY2(run.Err.contains(QStringLiteral("vellumo: unbekannte Option: --gibtsnicht\n")), qPrintable(run.Err));
    }

    // The test process plays the window that is already open. It listens on the socket name
    // derived from the same settings file the child reads, and runProgram's event loop lets this
    // server take the paths while the child runs.
    void secondStartHandsItsFilesToTheOpenWindow()
    {
        TfrmMain window;
        window.show();
        const TInstanceServer server(InstanceSocketName(FIni),
                                     [&](const QStringList& paths) { window.AddFiles(paths); });
        QVERIFY(server.IsListening());
        const QString folder = FScratch.filePath(QStringLiteral("Eingang"));
        uitest::copyFixture(QStringLiteral("cii-invoice.xml"), folder, QStringLiteral("r.xml"));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Relative paths mean the folder of the second start, not that of the open window.
        const TRun run = runProgram({QStringLiteral("r.xml"), QStringLiteral("fehlt.xml")}, environment, folder);
        QCOMPARE(run.ExitCode, 0);

        auto* grid = window.findChild<QTableWidget*>(QStringLiteral("Grid"));
        // The rows arrive through the event loop and conversion may still be running, so the test
        // waits for both before it reads any cells.
        QTRY_COMPARE(grid->rowCount(), 2);
        QTRY_VERIFY(!window.IsBusy());
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("✓  OK"));
        // The produced PDF is expected in the input folder under the name shown in column 6.
        QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + grid->item(0, 6)->text()));
        // A missing file still gets its own row, with the name as given in column 5 and the
        // message in column 6.
        QCOMPARE(grid->item(1, 5)->text(), QStringLiteral("fehlt.xml"));
        QCOMPARE(grid->item(1, 6)->text(), QStringLiteral("Datei nicht gefunden."));
    }

private:
    // Lives as long as the test object, so the settings file and the copied fixtures last for
    // every test in the class.
    QTemporaryDir FScratch;
    QString FIni;
};

QTEST_MAIN(TestProgramStart)
#include "TestProgramStart.moc"
