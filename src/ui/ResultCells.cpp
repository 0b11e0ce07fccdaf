/*
 * Turns one conversion result into the plain strings of its row, and two counts into the count
 * line, with no widget involved. The column order of ResultColumns matches the indexes 0 to 6 that
 * ResultCellTexts fills.
 */
#include "ui/ResultCells.h"

#include <QFileInfo>

#include "base/GermanFormat.h"

const std::array<TResultColumn, ResultColumnCount> ResultColumns = {{
    {"Status", 112},
    {"Lieferant", 200},
    {"Rechnung", 130},
    {"Datum", 86},
    {"Betrag", 110},
    {"Format", 150},
    {"PDF-Datei / Meldung", 520},
}};

namespace {

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

QString FileNameOnly(const std::string& path)
{
    return QFileInfo(Text(path)).fileName();
}

}  // namespace

std::array<QString, ResultColumnCount> ResultCellTexts(const TConvertResult& result)
{
    std::array<QString, ResultColumnCount> cells;
    cells[0] = result.Ok ? QStringLiteral("✓  OK") : QStringLiteral("✗  Fehler");
    cells[1] = Text(result.Seller);
    cells[2] = Text(result.Number);
    cells[3] = Text(GermanDate(result.IssueDate));
    // The amount is shown only when an invoice number is present; otherwise that cell stays empty.
    if (!result.Number.empty())
        cells[4] = Text(GermanAmount(result.Amount) + ' ' + result.Currency);
    if (result.Ok) {
        // Any syntax not starting with "UBL" is shown as CII.
        const char* syntax = result.Syntax.starts_with("UBL") ? "UBL" : "CII";
        cells[5] = Text(result.Profile) + " (" + syntax + ")";
        cells[6] = FileNameOnly(result.Target);
    } else {
        cells[5] = FileNameOnly(result.Source);
        cells[6] = Text(result.Message);
    }
    return cells;
}

QString ResultCountText(int converted, int failed)
{
    // An empty list gives an empty string, so the count line disappears.
    if (converted + failed == 0)
        return {};
    QString text = QStringLiteral("%1 umgewandelt").arg(converted);
    if (failed > 0)
        text += QStringLiteral(", %1 mit Fehler").arg(failed);
    return text;
}
