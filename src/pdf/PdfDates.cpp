/*
 * Formats a local date-time and its UTC offset as the two date strings of a PDF/A file.
 * CurrentPdfTimestamp reads the system clock. MakePdfDates splits the day-number value into
 * calendar fields once and writes both strings from those fields, so the two agree to the second.
 */
#include "pdf/PdfDates.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

void AppendDigits(std::string& out, long long value, int width)
{
    // Zeros are put in front up to width, but a longer number stays whole: 7 at width 2 gives
    // "07", and 12345 at width 4 gives "12345".
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(width - digits.size(), '0');
    out += digits;
}

struct TClockTime {
    TCivilDate Date;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

TClockTime SplitDateTime(TDateTime value)
{
    double day = std::floor(value);
    // Rounding can reach a whole day: a fraction of 0.999995 is 86399.57 seconds, which rounds to
    // 86400 and is carried into the next day as 00:00:00.
    long long seconds = std::llround((value - day) * 86400.0);
    if (seconds >= 86400) {
        day += 1;
        seconds -= 86400;
    }
    TClockTime t;
    t.Date = DecodeDate(day);
    t.Hour = static_cast<int>(seconds / 3600);
    t.Minute = static_cast<int>(seconds / 60 % 60);
    t.Second = static_cast<int>(seconds % 60);
    return t;
}

}  // namespace

TPdfTimestamp CurrentPdfTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    TPdfTimestamp t;
    t.Local = EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
              (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
    // tm_gmtoff is the offset of this instant, daylight saving included.
    t.UtcOffsetMinutes = static_cast<int>(std::lround(local.tm_gmtoff / 60.0));
    return t;
}

TPdfDates MakePdfDates(const TPdfTimestamp& timestamp)
{
    const TClockTime t = SplitDateTime(timestamp.Local);
    // An offset of zero gets '+'; −330 minutes becomes "-05'30'" in the PDF date and "-05:30" in
    // the XMP date.
    const char sign = timestamp.UtcOffsetMinutes < 0 ? '-' : '+';
    const int minutes = std::abs(timestamp.UtcOffsetMinutes);

    TPdfDates dates;
    std::string& pdf = dates.Pdf;
    pdf = "D:";
    AppendDigits(pdf, t.Date.Year, 4);
    AppendDigits(pdf, t.Date.Month, 2);
    AppendDigits(pdf, t.Date.Day, 2);
    AppendDigits(pdf, t.Hour, 2);
    AppendDigits(pdf, t.Minute, 2);
    AppendDigits(pdf, t.Second, 2);
    pdf += sign;
    AppendDigits(pdf, minutes / 60, 2);
    pdf += '\'';
    AppendDigits(pdf, minutes % 60, 2);
    pdf += '\'';

    std::string& xmp = dates.Xmp;
    AppendDigits(xmp, t.Date.Year, 4);
    xmp += '-';
    AppendDigits(xmp, t.Date.Month, 2);
    xmp += '-';
    AppendDigits(xmp, t.Date.Day, 2);
    xmp += 'T';
    AppendDigits(xmp, t.Hour, 2);
    xmp += ':';
    AppendDigits(xmp, t.Minute, 2);
    xmp += ':';
    AppendDigits(xmp, t.Second, 2);
    xmp += sign;
    AppendDigits(xmp, minutes / 60, 2);
    xmp += ':';
    AppendDigits(xmp, minutes % 60, 2);
    return dates;
}
