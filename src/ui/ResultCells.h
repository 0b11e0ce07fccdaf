// The texts of one row of the result list and of the count line below it, independent of any widget.
#pragma once

#include <QString>
#include <array>

#include "base/DateTime.h"
#include "convert/Converter.h"

inline constexpr int ResultColumnCount = 7;

// The column headers and widths of the result list, left to right.
struct TResultColumn {
    const char* Header;
    int Width;
};
extern const std::array<TResultColumn, ResultColumnCount> ResultColumns;

// The seven cell texts of one result: status, seller, number, date, amount, format, PDF or message.
std::array<QString, ResultColumnCount> ResultCellTexts(const TConvertResult& result);

// An amount with a full stop between thousands and a comma before two decimals, whatever the locale:
// 1234.5 gives "1.234,50", -80 gives "-80,00".
QString GermanAmount(double value);

// A date as "dd.mm.yyyy"; empty for the value 0 (no date).
QString GermanDate(TDateTime value);

// "3 umgewandelt" or "3 umgewandelt, 1 mit Fehler"; empty for an empty list.
QString ResultCountText(int converted, int failed);
