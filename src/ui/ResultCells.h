// The texts of one row of the result list and of the count line below it, independent of any widget.
#pragma once

#include <QString>
#include <array>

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

// "3 umgewandelt" or "3 umgewandelt, 1 mit Fehler"; empty for an empty list.
QString ResultCountText(int converted, int failed);
