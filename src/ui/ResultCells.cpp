#include "ui/ResultCells.h"

#include <QFileInfo>
#include <charconv>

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

QString GermanAmount(double value)
{
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (error != std::errc()) return {};
    std::string digits(buffer, end);
    const size_t point = digits.find('.');
    if (point == std::string::npos) return QString::fromStdString(digits);  // inf or nan

    const bool negative = digits[0] == '-';
    const std::string whole = digits.substr(negative ? 1 : 0, point - (negative ? 1 : 0));
    const std::string fraction = digits.substr(point + 1);

    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += '.';
        grouped += whole[i];
    }
    // A value that rounds to zero shows no sign, as "-0,00" would read like a credit.
    const bool isZero = whole.find_first_not_of('0') == std::string::npos &&
                        fraction.find_first_not_of('0') == std::string::npos;
    return QString::fromStdString((negative && !isZero ? "-" : "") + grouped + "," + fraction);
}

QString GermanDate(TDateTime value)
{
    if (value == 0) return {};
    const TCivilDate date = DecodeDate(value);
    return QStringLiteral("%1.%2.%3")
        .arg(date.Day, 2, 10, QLatin1Char('0'))
        .arg(date.Month, 2, 10, QLatin1Char('0'))
        .arg(date.Year, 4, 10, QLatin1Char('0'));
}

std::array<QString, ResultColumnCount> ResultCellTexts(const TConvertResult& result)
{
    std::array<QString, ResultColumnCount> cells;
    cells[0] = result.Ok ? QStringLiteral("✓  OK") : QStringLiteral("✗  Fehler");
    cells[1] = Text(result.Seller);
    cells[2] = Text(result.Number);
    cells[3] = GermanDate(result.IssueDate);
    if (!result.Number.empty()) cells[4] = GermanAmount(result.Amount) + ' ' + Text(result.Currency);
    if (result.Ok) {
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
    if (converted + failed == 0) return {};
    QString text = QStringLiteral("%1 umgewandelt").arg(converted);
    if (failed > 0) text += QStringLiteral(", %1 mit Fehler").arg(failed);
    return text;
}
