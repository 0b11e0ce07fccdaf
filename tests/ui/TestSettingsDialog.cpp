// The settings dialog against a settings file of its own: filling from the settings, the
// live example name, the two confirmations, storing and saving, and that cancelling changes nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "config/Config.h"
#include "ui/SettingsDialog.h"

namespace {

// Answers the next message box with the given button and keeps its text.
class TMessageBoxAnswer {
public:
    // The box is handled on a zero-delay timer, which fires inside the modal loop that the next
    // click opens. Create the object just before that click and keep it alive until the box
    // closes, because the lambda writes into it. If no message box is modal when the timer fires,
    // nothing is recorded and the fields keep their defaults.
    explicit TMessageBoxAnswer(QMessageBox::StandardButton button)
    {
        QTimer::singleShot(0, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            Text = box->text();
            // Records whether No was the default button, so pressing Enter would decline.
            DefaultWasNo = box->defaultButton() == box->button(QMessageBox::No);
            // Button texts are kept in the box's own order, so tests can check both wording and
            // order.
            for (QAbstractButton* b : box->buttons())
                ButtonTexts << b->text();
            box->button(button)->click();
        });
    }
    QString Text;
    QStringList ButtonTexts;
    bool DefaultWasNo = false;
};

// Returns empty bytes when the file cannot be opened, so a before-and-after comparison still works
// with a missing file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Finds OK by its object name. Any confirmation box opens and is answered inside click(), so the
// outcome is known when this returns.
void clickOk(TSettingsForm& form)
{
    form.findChild<QPushButton*>("BtnOk")->click();
}

// A known start that differs from the dialog's defaults in the values the tests read: dark-blue
// skin, pattern {Nummer}, fixed folder /srv/pdf, overwrite on, open off. The [Hersteller] section
// is one the dialog never shows, and the save test checks that it survives.
const char* const StartIni =
    "[Allgemein]\nDarstellung=Dunkel-Blau\n"
    "[Ausgabe]\nDateiname={Nummer}\nZiel=Ordner\nOrdner=/srv/pdf\nUeberschreiben=1\nOeffnen=0\n"
    "OriginalEinbetten=0\nTeilrechnungAlsRechnung=1\nGiroCode=0\n"
    "[Hersteller]\nName=Probe\n";

}  // namespace

class TestSettingsDialog : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The ini file lies in a cfg subfolder, so the failing-save test can replace that folder with
    // a plain file.
    QString m_ini;

private slots:
    // The variable must be set before the settings are first used. The comparison proves they took
    // this path.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_ini = m_dir.filePath("cfg/Vellumo.ini");
        qputenv("VELLUMO_CONFIG", m_ini.toUtf8());
        QCOMPARE(QString::fromStdString(Config().FileName()), m_ini);
    }

    // Each test starts from the same file and the same settings in memory, whatever the previous
    // test saved or broke. Removing a file named cfg undoes the failing-save test, and the reload
    // replaces anything stored in memory.
    void init()
    {
        QDir(m_dir.path()).remove("cfg");  // a plain file left by the failing-save case
        QVERIFY(QDir(m_dir.path()).mkpath("cfg"));
        QFile file(m_ini);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(StartIni);
        file.close();
        Config().Load();
    }

    // Checks how each ini value maps to a control. For example, Darstellung=Dunkel-Blau shows as
    // "Dunkel – blaue Akzente", and Ziel=Ordner selects the folder radio button.
    void controlsShowTheSettings()
    {
        TSettingsForm form;
        form.Build();
        QCOMPARE(form.windowTitle(), QString("Einstellungen"));
        QCOMPARE(form.size(), QSize(620, 572));
        QCOMPARE(form.CbSkin->count(), 4);
        QCOMPARE(form.CbSkin->currentText(), QString("Dunkel – blaue Akzente"));
        QCOMPARE(form.EdPattern->text(), QString("{Nummer}"));
        QVERIFY(form.RbFolder->isChecked());
        QVERIFY(!form.RbBeside->isChecked());
        QCOMPARE(form.EdDir->text(), QString("/srv/pdf"));
        QVERIFY(form.ChkOverwrite->isChecked());
        QVERIFY(!form.ChkOpen->isChecked());
        QVERIFY(!form.ChkOriginal->isChecked());
        QVERIFY(form.ChkPartial->isChecked());
        QCOMPARE(form.ChkPartial->toolTip(), QString("Die eingebettete XML bleibt unverändert."));
        QVERIFY(!form.ChkGiroCode->isChecked());
        QCOMPARE(form.ChkOverwrite->text(), QString("Vorhandene PDF überschreiben (sonst wird „ (2)“ angehängt)"));
    }

    // The folder field and its browse button are enabled only while the fixed-folder option is
    // chosen.
    void folderFieldFollowsTheRadioButtons()
    {
        TSettingsForm form;
        form.Build();
        QVERIFY(form.EdDir->isEnabled() && form.BtnDir->isEnabled());
        form.RbBeside->setChecked(true);
        QVERIFY(!form.EdDir->isEnabled() && !form.BtnDir->isEnabled());
        form.RbFolder->setChecked(true);
        QVERIFY(form.EdDir->isEnabled() && form.BtnDir->isEnabled());
    }

    // The preview fills the pattern from a sample invoice. Examples: {Betrag} {Datum} {Datei}
    // gives "1190,00 EUR 2026-12-09 xrechnung.pdf", a pattern of blanks falls back to
    // "Rechnung.pdf", and placeholder keys match whatever their case.
    void previewFollowsEveryKeystroke_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("preview");
        QTest::newRow("default pattern") << "{Lieferant} - {Art} {Nummer}"
                                         << "Beispiel: Muster Bau GmbH - Rechnung RE-2026-0815.pdf";
        QTest::newRow("amount, date, file") << "{Betrag} {Datum} {Datei}"
                                            << "Beispiel: 1190,00 EUR 2026-12-09 xrechnung.pdf";
        QTest::newRow("nothing left gives the fallback") << "  "
                                                         << "Beispiel: Rechnung.pdf";
        // The expected preview holds the "&" exactly once, as typed.
        QTest::newRow("ampersand shown once") << "A & B {Jahr}"
                                              << "Beispiel: A & B 2026.pdf";
        QTest::newRow("case of keys ignored") << "{KAEUFER}_{monat}"
                                              << "Beispiel: Stadt Quenhausen_12.pdf";
    }
    void previewFollowsEveryKeystroke()
    {
        QFETCH(QString, typed);
        QFETCH(QString, preview);
        TSettingsForm form;
        form.Build();
        QCOMPARE(form.LblPreview->text(), QString("Beispiel: RE-2026-0815.pdf"));
        form.EdPattern->clear();
        QCOMPARE(form.LblPreview->text(), QString("Beispiel: Rechnung.pdf"));
        // The pattern is typed with key events, the last character on its own, so the check runs
        // on the preview produced by real keystrokes rather than by setText.
        QTest::keyClicks(form.EdPattern, typed.left(typed.size() - 1));
        QTest::keyClicks(form.EdPattern, typed.right(1));
        QCOMPARE(form.LblPreview->text(), preview);
    }

    // The standard button refills the default pattern, and the preview updates along with it.
    void standardButtonRestoresTheDefaultPattern()
    {
        TSettingsForm form;
        form.Build();
        form.findChild<QPushButton*>("BtnStandard")->click();
        QCOMPARE(form.EdPattern->text(), QString("{Lieferant} - {Art} {Nummer}"));
        QCOMPARE(form.LblPreview->text(), QString("Beispiel: Muster Bau GmbH - Rechnung RE-2026-0815.pdf"));
    }

    // Every control is changed. Pattern and folder are padded with blanks to show they are trimmed
    // before storing. Skin index 3 must come out as skDarkOrange in memory and as "Dunkel-Orange"
    // in the file.
    void okStoresAndSavesEverything()
    {
        TSettingsForm form;
        form.Build();
        form.CbSkin->setCurrentIndex(3);
        form.EdPattern->setText("  {Datum} {Lieferant}  ");
        form.RbBeside->setChecked(true);
        form.EdDir->setText("  /tmp/rechnungen ");
        form.ChkOverwrite->setChecked(false);
        form.ChkOpen->setChecked(true);
        form.ChkOriginal->setChecked(true);
        form.ChkPartial->setChecked(false);
        form.ChkGiroCode->setChecked(true);
        clickOk(form);
        QCOMPARE(form.result(), int(QDialog::Accepted));

        const TConfig& c = Config();
        QCOMPARE(c.Skin, TAppSkin::skDarkOrange);
        QCOMPARE(c.Pattern, std::string("{Datum} {Lieferant}"));
        QCOMPARE(c.OutputMode, TOutputMode::omBesideSource);
        QCOMPARE(c.OutputDir, std::string("/tmp/rechnungen"));  // kept although the folder is not used
        QVERIFY(!c.Overwrite && c.OpenAfter && c.EmbedOriginal && !c.PartialAsInvoice && c.GiroCode);

        const QByteArray saved = fileBytes(m_ini);
        for (const char* line : {"Darstellung=Dunkel-Orange", "Dateiname={Datum} {Lieferant}", "Ziel=Quelle",
                                 "Ordner=/tmp/rechnungen", "Oeffnen=1", "GiroCode=1", "[Hersteller]"})
            QVERIFY2(saved.contains(line), line);
    }

    // Each row gives the pattern, the answer to the confirmation, and the pattern expected in the
    // settings afterwards.
    void patternWithoutPlaceholderAsksFirst_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no keeps the dialog open") << "Rechnung" << false << "{Nummer}";
        QTest::newRow("yes stores the text") << "Rechnung" << true << "Rechnung";
        // A pattern of blanks also triggers the question, and after Yes the default pattern is
        // stored.
        QTest::newRow("blanks only become the default") << "   " << true << "{Lieferant} - {Art} {Nummer}";
    }
    // OK with no placeholder must ask first, with No as the default and the buttons "Ja" and
    // "Nein". No keeps the dialog open with settings and file unchanged. Yes closes it, and the
    // edit field keeps the text as typed in both cases.
    void patternWithoutPlaceholderAsksFirst()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, yes);
        QFETCH(QString, stored);
        const QByteArray before = fileBytes(m_ini);
        TSettingsForm form;
        form.Build();
        form.show();
        form.EdPattern->setText(pattern);
        TMessageBoxAnswer answer(yes ? QMessageBox::Yes : QMessageBox::No);
        clickOk(form);
        QCOMPARE(answer.Text,
                 QString("Das Muster enthält keinen Platzhalter – alle PDF-Dateien bekämen denselben Namen. "
                         "Trotzdem übernehmen?"));
        QVERIFY(answer.DefaultWasNo);
        QCOMPARE(answer.ButtonTexts, QStringList({"Ja", "Nein"}));
        QCOMPARE(form.isVisible(), !yes);
        QCOMPARE(form.EdPattern->text(), pattern);
        QCOMPARE(QString::fromStdString(Config().Pattern), stored);
        if (!yes)
            QCOMPARE(fileBytes(m_ini), before);
    }

    // A fixed folder given as blanks brings up an OK-only warning and keeps the dialog open. The
    // Open checkbox change is not stored either, which shows that the check runs before anything
    // is stored.
    void fixedFolderNeedsAFolder()
    {
        const QByteArray before = fileBytes(m_ini);
        TSettingsForm form;
        form.Build();
        form.show();
        form.EdDir->setText("   ");
        form.ChkOpen->setChecked(true);
        TMessageBoxAnswer answer(QMessageBox::Ok);
        clickOk(form);
        QCOMPARE(answer.Text, QString("Bitte einen Ordner für die PDF-Dateien auswählen."));
        QVERIFY(form.isVisible());
        QCOMPARE(Config().OutputDir, std::string("/srv/pdf"));
        QVERIFY(!Config().OpenAfter);
        QCOMPARE(fileBytes(m_ini), before);
    }

    // Cancel after several changes must leave both the settings in memory and the file byte for
    // byte unchanged.
    void cancelChangesNothing()
    {
        const QByteArray before = fileBytes(m_ini);
        TSettingsForm form;
        form.Build();
        form.show();
        form.CbSkin->setCurrentIndex(0);
        form.EdPattern->setText("{Datei}");
        form.RbBeside->setChecked(true);
        form.ChkPartial->setChecked(false);
        form.findChild<QPushButton*>("BtnCancel")->click();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(Config().Skin, TAppSkin::skDarkBlue);
        QCOMPARE(Config().Pattern, std::string("{Nummer}"));
        QCOMPARE(Config().OutputMode, TOutputMode::omFixedFolder);
        QVERIFY(Config().PartialAsInvoice);
        QCOMPARE(fileBytes(m_ini), before);
    }

    // EditSettings runs the dialog modally and returns true after OK and false after Escape. Each
    // answer is queued on a timer so it runs inside that modal loop.
    void editSettingsReportsTheChoice()
    {
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->findChild<QPushButton*>("BtnOk")->click(); });
        QVERIFY(EditSettings());
        QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
        QVERIFY(!EditSettings());
    }

    // The save error names the ini path and offers only OK. The dialog stays open, and the new
    // pattern is already in memory. The next test's init restores the cfg folder.
    void failedSaveIsShownAndTheProgramGoesOn()
    {
        // The settings folder is a plain file, so the file cannot be written.
        QVERIFY(QDir(m_dir.filePath("cfg")).removeRecursively());
        QFile blocker(m_dir.filePath("cfg"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        TSettingsForm form;
        form.Build();
        form.show();
        form.EdPattern->setText("{Jahr} {Nummer}");
        TMessageBoxAnswer answer(QMessageBox::Ok);
        clickOk(form);
        QCOMPARE(answer.Text, "Die Einstellungen konnten nicht gespeichert werden: " + m_ini);
        QCOMPARE(answer.ButtonTexts, QStringList({"OK"}));
        QVERIFY(form.isVisible());
        QCOMPARE(Config().Pattern, std::string("{Jahr} {Nummer}"));  // stored in memory before saving
    }
};

QTEST_MAIN(TestSettingsDialog)
#include "TestSettingsDialog.moc"
