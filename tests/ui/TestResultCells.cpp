// The texts of a row of the result list and of the count line, one table row per case.
#include <QtTest>

#include "base/DateTime.h"
#include "cli/ResultOutput.h"
#include "base/GermanFormat.h"
#include "ui/ResultCells.h"

// Registering the type lets QTest data columns carry a whole result per row.
Q_DECLARE_METATYPE(TConvertResult)

class TestResultCells : public QObject {
    Q_OBJECT

private slots:
    void rowTexts_data();
    void rowTexts();
    void amounts_data();
    void amounts();
    void countLine_data();
    void countLine();
};

namespace {

// Builds a fully filled successful result, with only the syntax text varying. The rows adjust
// copies of it. Traced through the expected cells: Target "/out/Brandt - Rechnung R-7.pdf" shows
// only its file name, IssueDate 2026-03-02 becomes "02.03.2026", and Amount 1234.5 in EUR becomes
// "1.234,50 EUR".
TConvertResult converted(const char* syntax)
{
    TConvertResult result;
    result.Ok = true;
    result.Source = "/in/rechnung.xml";
    result.Target = "/out/Brandt - Rechnung R-7.pdf";
    result.Message = "XRechnung 3.0 / UBL 2.1 → ZUGFeRD (XRECHNUNG)";
    result.Number = "R-7";
    result.Seller = "Brandt & Söhne";
    result.Profile = "XRechnung 3.0";
    result.Syntax = syntax;
    result.Currency = "EUR";
    result.IssueDate = EncodeDate(2026, 3, 2);
    result.Amount = 1234.5;
    return result;
}

}  // namespace

// Each expected row has seven cells: status, seller, number, date, amount with currency, profile
// with syntax (or the source file on failure), and target name (or the message on failure).
void TestResultCells::rowTexts_data()
{
    QTest::addColumn<TConvertResult>("result");
    QTest::addColumn<QStringList>("cells");

    QTest::newRow("converted UBL") << converted("UBL 2.1") << QStringList{"✓  OK",
                                                                          "Brandt & Söhne",
                                                                          "R-7",
                                                                          "02.03.2026",
                                                                          "1.234,50 EUR",
                                                                          "XRechnung 3.0 (UBL)",
                                                                          "Brandt - Rechnung R-7.pdf"};
    // This row differs from the UBL row only in the syntax text, and so only in the "(CII)" suffix
    // of the profile cell.
    QTest::newRow("converted CII") << converted("UN/CEFACT CII D16B") << QStringList{"✓  OK",
                                                                                     "Brandt & Söhne",
                                                                                     "R-7",
                                                                                     "02.03.2026",
                                                                                     "1.234,50 EUR",
                                                                                     "XRechnung 3.0 (CII)",
                                                                                     "Brandt - Rechnung R-7.pdf"};
    // Only a syntax text that begins with "UBL" in capitals counts as UBL.
    QTest::newRow("lower-case ubl") << converted("ubl") << QStringList{"✓  OK",
                                                                       "Brandt & Söhne",
                                                                       "R-7",
                                                                       "02.03.2026",
                                                                       "1.234,50 EUR",
                                                                       "XRechnung 3.0 (CII)",
                                                                       "Brandt - Rechnung R-7.pdf"};

    // A failure after loading still shows seller, number and amount. The profile column gives the
    // source file name without its folder, the last column gives the message, and IssueDate 0
    // gives an empty date cell.
    TConvertResult noLines = converted("UBL 2.1");
    noLines.Ok = false;
    noLines.Message = "Die Rechnung enthält keine Positionen.";
    noLines.IssueDate = 0;
    QTest::newRow("failed after loading") << noLines << QStringList{"✗  Fehler",
                                                                    "Brandt & Söhne",
                                                                    "R-7",
                                                                    "",
                                                                    "1.234,50 EUR",
                                                                    "rechnung.xml",
                                                                    "Die Rechnung enthält keine Positionen."};

    // This result has no number or seller, and the expected row shows its amount cell empty even
    // though Amount is 99 and Currency is EUR.
    TConvertResult unreadable;
    unreadable.Source = "kaputt.xml";
    unreadable.Message = "Keine gültige XML-Datei.";
    unreadable.Currency = "EUR";
    unreadable.Amount = 99;
    QTest::newRow("failed without number shows no amount")
        << unreadable << QStringList{"✗  Fehler", "", "", "", "", "kaputt.xml", "Keine gültige XML-Datei."};
}

// The cells come back as a container. Turning them into a QStringList lets a mismatch print both
// whole rows.
void TestResultCells::rowTexts()
{
    QFETCH(TConvertResult, result);
    QFETCH(QStringList, cells);
    const auto texts = ResultCellTexts(result);
    QCOMPARE(QStringList(texts.begin(), texts.end()), cells);
}

// Each row gives a double and its German text, with "." grouping thousands and "," before exactly
// two decimals.
void TestResultCells::amounts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouping and rounding") << 1234567.891 << "1.234.567,89";
    QTest::newRow("two decimals") << 1234.5 << "1.234,50";
    QTest::newRow("below a thousand") << 999.994 << "999,99";
    // 999.996 rounds to 1000.00 before grouping, so the text gains a group: "1.000,00".
    QTest::newRow("rounds up into a new group") << 999.996 << "1.000,00";
    QTest::newRow("credit") << -80.0 << "-80,00";
    QTest::newRow("negative with groups") << -1234567.0 << "-1.234.567,00";
    QTest::newRow("zero") << 0.0 << "0,00";
    // -0.001 rounds to zero and must not keep its minus sign.
    QTest::newRow("negative zero after rounding") << -0.001 << "0,00";
    // Halves that a double holds just below the tie: shown as the written decimal rounds.
    QTest::newRow("tie 2.675") << 2.675 << "2,68";
    QTest::newRow("tie 1.005") << 1.005 << "1,01";
    QTest::newRow("negative tie") << -2.675 << "-2,68";
    // The tie is still rounded up at ten digits before the decimal point.
    QTest::newRow("large tie") << 1234567890.125 << "1.234.567.890,13";
}

// The PDF, the command line and the result list show an amount through one rule.
void TestResultCells::amounts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    TConvertResult result = converted("UBL 2.1");
    result.Amount = value;
    result.Currency = "EUR";
    // All three outputs must agree: GermanAmount alone, cell 4 with " EUR" appended, and the
    // command-line result line, where the amount stands between " | " separators.
    QCOMPARE(QString::fromStdString(GermanAmount(value)), text);
    QCOMPARE(ResultCellTexts(result)[4], text + QStringLiteral(" EUR"));
    const QString line = QString::fromStdString(ResultLine(result));
    QVERIFY2(line.contains(QStringLiteral(" | ") + text + QStringLiteral(" EUR | ")), qPrintable(line));
}

// Counts map to the status text. No results gives an empty text, and the failure part appears only
// when at least one failure exists, even when nothing was converted.
void TestResultCells::countLine_data()
{
    QTest::addColumn<int>("converted");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty list") << 0 << 0 << "";
    QTest::newRow("only converted") << 3 << 0 << "3 umgewandelt";
    QTest::newRow("with failures") << 1 << 1 << "1 umgewandelt, 1 mit Fehler";
    QTest::newRow("only failures") << 0 << 2 << "0 umgewandelt, 2 mit Fehler";
}

void TestResultCells::countLine()
{
    QFETCH(int, converted);
    QFETCH(int, failed);
    // QTEST compares the result with the "text" column of the current row directly.
    QTEST(ResultCountText(converted, failed), "text");
}

QTEST_MAIN(TestResultCells)
#include "TestResultCells.moc"
