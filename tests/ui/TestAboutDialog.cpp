// The about dialog: its fixed texts, the maker lines from the settings file with their
// omissions and link targets, the system information and copying it; and the program symbol.
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "ui/AboutDialog.h"
#include "ui/theme/AppTheme.h"
#include "ui/desktop/DesktopActions.h"
#include "ui/ProgramSymbol.h"

namespace {

// Four lines of caller-supplied system information; systemInformation expects them verbatim after
// the dialog's own six lines.
const char* const SysInfo =
    "Ausgabe       : Ziel: neben der XML-Datei\n"
    "Dateiname     : {Lieferant} - {Art} {Nummer}.pdf\n"
    "PDF           : PDF/A-3b, ZUGFeRD 2 / Factur-X (factur-x.xml), Schrift Arial\n"
    "Eingabe       : X-Rechnung UBL 2.1 (Invoice, CreditNote) und UN/CEFACT CII D16B";

// findChildren searches recursively, so nested labels are included and tests can check content
// without knowing the layout.
QStringList labelTexts(const QWidget& form)
{
    QStringList texts;
    for (const QLabel* label : form.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Returns the first label whose text matches exactly, or null; used to read a line's position.
QLabel* labelWithText(const QWidget& form, const QString& text)
{
    for (QLabel* label : form.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

}  // namespace

// Each test builds its own TAboutForm from an INI file in one temporary folder shared by all
// slots; a path in that folder that is never written stands for a missing settings file.
class TestAboutDialog : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Overwrites the same INI on every call, so each test sees only its own maker lines; the maker
    // text is appended raw under the maker group, so callers pass key=value lines ending in line
    // breaks.
    QString writeIni(const QString& maker)
    {
        const QString path = m_dir.filePath("Vellumo.ini");
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(("[Allgemein]\nDarstellung=Hell\n[Hersteller]\n" + maker).toUtf8());
        return path;
    }

private slots:
    void fixedTexts()
    {
        TAboutForm form;
        // The INI path names a file that is never written, so the form builds from its defaults
        // only.
        form.Build(m_dir.filePath("fehlt.ini"), SysInfo);
        QCOMPARE(form.windowTitle(), QString("Über Vellumo"));
        QCOMPARE(form.size(), QSize(600, 640));
        const QStringList texts = labelTexts(form);
        // The version line embeds the build date as day.month.year, so the expected text is
        // rebuilt from the same date.
        const QString built = BuildDate().toString("dd.MM.yyyy");
        QVERIFY(!built.isEmpty());
        QVERIFY(texts.contains("Version 1.0.0  ·  erstellt am " + built));
        QVERIFY(
            texts.contains("Der Dateiname enthält Lieferant und Rechnungsnummer. Drag & Drop, auch mehrere Dateien."));
        QVERIFY(texts.contains("Entwicklung und Support"));
        QVERIFY(texts.contains("Systeminformationen"));
        QCOMPARE(AppVersion(), QString("1.0.0"));
    }

    void withoutSettingsFileTheDefaultsShow()
    {
        TAboutForm form;
        form.Build(m_dir.filePath("fehlt.ini"), SysInfo);
        // With no file, MakerValue returns the fallback passed in.
        QCOMPARE(form.MakerValue("Name", "x"), QString("x"));
        QVERIFY(labelTexts(form).contains("Orvanta IT Quenhausen GmbH"));
        // The web link label is either not created at all or hidden when no web address comes from
        // the settings.
        QVERIFY(!form.findChild<QLabel*>("LinkWeb") || form.findChild<QLabel*>("LinkWeb")->isHidden());
    }

    void makerLines_data()
    {
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("expectedLine");
        // An empty Fax= entry counts as absent, so the phone line has no fax part; parts are
        // joined with a spaced middle dot, and address parts are split at '|'.
        QTest::newRow("phone without fax") << "Telefon=030 1234\nFax=\n"
                                           << "Telefon 030 1234";
        QTest::newRow("fax without phone") << "Fax=030 9999\n"
                                           << "Fax 030 9999";
        QTest::newRow("phone and fax") << "Telefon=030 1234\nFax=030 9999\n"
                                       << "Telefon 030 1234  ·  Fax 030 9999";
        QTest::newRow("address lines") << "Anschrift=Hauptstr. 1|12345 Musterstadt\n"
                                       << "Hauptstr. 1  ·  12345 Musterstadt";
        QTest::newRow("name from the file") << "Name=Probe & Partner GmbH\n"
                                            << "Probe & Partner GmbH";
    }
    void makerLines()
    {
        QFETCH(QString, maker);
        QFETCH(QString, expectedLine);
        TAboutForm form;
        form.Build(writeIni(maker), SysInfo);
        QVERIFY2(labelTexts(form).contains(expectedLine), qPrintable(labelTexts(form).join(" | ")));
        // Rows whose settings have no Fax key must produce no fax text in any label.
        if (!maker.contains("Fax="))
            QVERIFY(!labelTexts(form).join('\n').contains("Fax "));
    }

    void linkTargets_data()
    {
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("target");
        QTest::newRow("no scheme") << "www.beispiel.de"
                                   << "https://www.beispiel.de";
        QTest::newRow("capital scheme kept") << "HTTPS://Beispiel.de"
                                             << "HTTPS://Beispiel.de";
        QTest::newRow("plain http kept") << "http://beispiel.de/x"
                                         << "http://beispiel.de/x";
    }
    void linkTargets()
    {
        QFETCH(QString, web);
        QFETCH(QString, target);
        QCOMPARE(WebLinkTarget(web), target);
        TAboutForm form;
        form.Build(writeIni("Web=" + web + "\nEMail=info@beispiel.de\n"), SysInfo);
        QLabel* link = form.findChild<QLabel*>("LinkWeb");
        // The label shows the address as entered, while the tooltip carries the target that
        // WebLinkTarget computes.
        QCOMPARE(link->text(), web);
        QCOMPARE(link->toolTip(), target);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(link->font().underline());
        QCOMPARE(link->palette().color(QPalette::WindowText).rgba(), AccentColor());
        // The mail target adds a percent-encoded subject holding the program name and version.
        QCOMPARE(form.findChild<QLabel*>("LinkMail")->toolTip(),
                 QString("mailto:info@beispiel.de?subject=Vellumo%201.0.0"));
    }

    void emptyMakerLinesMoveTheRestUp()
    {
        TAboutForm form;
        // Every optional maker line is empty here, so neither link label exists and the
        // system-information heading sits at its highest possible position, y 280.
        form.Build(writeIni("Anschrift=\nTelefon=\nFax=\nWeb=\nEMail=\n"), SysInfo);
        QVERIFY(!form.findChild<QLabel*>("LinkWeb"));
        QVERIFY(!form.findChild<QLabel*>("LinkMail"));
        QCOMPARE(form.findChild<QLabel*>("LblSysInfo")->y(), 280);
        // The text box's height is what remains of the 640-pixel form after its top at 304 and 62
        // pixels below it: 640 - 304 - 62 = 274.
        QCOMPARE(form.findChild<QPlainTextEdit*>("FInfo")->geometry(), QRect(24, 304, 552, 640 - 304 - 62));

        TAboutForm full;
        full.Build(writeIni("Anschrift=A|B\nTelefon=1\nWeb=w.de\nEMail=e@w.de\n"), SysInfo);
        // Four filled lines (address, phone, web, mail) each push the heading down by 20 pixels:
        // 280 + 4 * 20 = 360.
        QCOMPARE(full.findChild<QLabel*>("LblSysInfo")->y(), 280 + 4 * 20);
        QCOMPARE(labelWithText(full, "Telefon 1")->y(), 286);
    }

    void systemInformation()
    {
        const QString ini = writeIni("Name=X\n");
        TAboutForm form;
        // Trailing blanks and empty lines in the passed text are trimmed, so exactly the four
        // SysInfo lines follow the dialog's own lines.
        form.Build(ini, QString(SysInfo) + "  \n\n");
        auto* info = form.findChild<QPlainTextEdit*>("FInfo");
        QVERIFY(info->isReadOnly());
        QCOMPARE(info->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(info->font().pixelSize(), 11);
        const QStringList lines = info->toPlainText().split('\n');
        QCOMPARE(lines.size(), 11);  // six own lines, four passed in, and the final line break
        // Unlike the version label, this line adds the build time to the date.
        QCOMPARE(lines[0], "Programm      : Vellumo 1.0.0  (" + BuildDate().toString("dd.MM.yyyy HH:mm") + ")");
        QCOMPARE(lines[1], "Programmdatei : " + QCoreApplication::applicationFilePath());
        QVERIFY(lines[2].startsWith("Compiler      : "));
        QVERIFY(lines[2].contains("Qt " QT_VERSION_STR));
        QCOMPARE(lines[3], "Betriebssystem: " + QSysInfo::prettyProductName());
        QCOMPARE(lines[4], "Darstellung   : " + SkinDisplayName(CurrentSkin()));
        QCOMPARE(lines[5], "Einstellungen : " + ini);
        QCOMPARE(lines.mid(6, 4).join('\n'), QString(SysInfo));
        QCOMPARE(lines[10], QString());
    }

    void copyPutsTheInformationOnTheClipboard()
    {
        // Clearing first means the comparison below cannot pass on text left over from earlier.
        QGuiApplication::clipboard()->clear();
        TAboutForm form;
        form.Build(writeIni(""), SysInfo);
        form.show();
        QString shown;
        // The copy click opens a modal message box whose event loop keeps click() from returning;
        // the zero-delay timer fires inside that loop, records the message and closes the box, so
        // the click can return.
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        form.findChild<QPushButton*>("BtnCopy")->click();
        QCOMPARE(shown, QString("Systeminformationen in die Zwischenablage kopiert."));
        QCOMPARE(QGuiApplication::clipboard()->text(), form.findChild<QPlainTextEdit*>("FInfo")->toPlainText());
    }

    void headerUsesTheSkinColours()
    {
        TAboutForm form;
        form.Build(writeIni("Kurzname=probe\n"), SysInfo);
        // The header is grabbed on its own: its top strip must use the panel colour, its bottom
        // row the accent colour, and the symbol's page must be white.
        const QImage header = form.findChild<QWidget*>("FHeader")->grab().toImage();
        QCOMPARE(header.size(), QSize(600, 118));
        QCOMPARE(header.pixel(300, 4), PanelColor());
        QCOMPARE(header.pixel(300, 116), AccentColor());
        QCOMPARE(header.pixel(68, 11 + 48), QRgb(0xffffffff));  // the page in the symbol's middle
    }

    void desktopReceivesUrlsAndFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QUrl>("url");
        // The quote, space and hash must survive as part of the file name instead of being read as
        // URL syntax.
        QTest::newRow("quote, blank and hash in a path")
            << "/tmp/Bau's Rechnung #1.pdf" << QUrl::fromLocalFile("/tmp/Bau's Rechnung #1.pdf");
        QTest::newRow("web link") << "https://www.beispiel.de/a?b=1" << QUrl("https://www.beispiel.de/a?b=1");
        QTest::newRow("mail link") << "mailto:info@beispiel.de?subject=Vellumo%201.0.0"
                                   << QUrl("mailto:info@beispiel.de?subject=Vellumo%201.0.0");
        // A relative path resolves against the current directory.
        QTest::newRow("relative path made absolute")
            << "out.pdf" << QUrl::fromLocalFile(QDir::current().filePath("out.pdf"));
    }
    void desktopReceivesUrlsAndFiles()
    {
        QFETCH(QString, path);
        QFETCH(QUrl, url);
        QCOMPARE(DesktopUrl(path), url);
        // For files, converting back must give the absolute path, so no character is lost on the
        // way.
        if (url.isLocalFile())
            QCOMPARE(DesktopUrl(path).toLocalFile(), QFileInfo(path).absoluteFilePath());
    }

    void symbolDrawsTileAndPage()
    {
        // Starting from transparent lets the corner check see that the rounded tile leaves pixel
        // (1, 1) untouched.
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            // The painter is scoped so that it finishes before the pixels are read.
            QPainter painter(&image);
            DrawSymbol(painter, QRectF(0, 0, 100, 100));
        }
        QCOMPARE(qAlpha(image.pixel(1, 1)), 0);           // rounded corner
        QCOMPARE(image.pixel(40, 20), QRgb(0xffffffff));  // page
        QCOMPARE(image.pixel(66, 25), QRgb(0xffc8d7c3));  // folded corner
        QCOMPARE(image.pixel(20, 70), QRgb(0xffd63027));  // band, left of the text
        // Two points in the same column sample the tile's gradient near its top and near its
        // bottom.
        const QColor top = image.pixelColor(10, 50), bottom = image.pixelColor(10, 95);
        QVERIFY(top.green() > bottom.green());  // gradient darkens downwards
        QVERIFY(top.green() > top.red() && top.green() > top.blue());
    }
};

// QTEST_MAIN creates the application object that the widgets and the clipboard need, then runs the
// private slots in declaration order.
QTEST_MAIN(TestAboutDialog)
#include "TestAboutDialog.moc"
