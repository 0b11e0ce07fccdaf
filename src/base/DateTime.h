// Date-time values as the whole program counts them: days since 30 December 1899,
// the time of day as the fraction; 0 means "no date given".
#pragma once

using TDateTime = double;

struct TCivilDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

// The date value of a calendar day, or 0 when the day does not exist (30 February, month 13, year 0).
TDateTime EncodeDate(int year, int month, int day);

// The calendar day of a date value (the fraction is ignored).
TCivilDate DecodeDate(TDateTime value);

// True when year, month and day form a real day of the Gregorian calendar (years 1 to 9999).
bool IsValidDate(int year, int month, int day);
