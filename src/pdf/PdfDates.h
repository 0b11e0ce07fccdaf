// The two date texts of a PDF/A file (the PDF date of the information dictionary and the
// XMP date) and the clock that stamps a save.
#pragma once

#include "base/DateTime.h"

#include <string>

struct TPdfTimestamp {
    TDateTime Local = 0;       // local date and time
    int UtcOffsetMinutes = 0;  // local time minus UTC
};

struct TPdfDates {
    std::string Pdf;  // D:20250301143000+01'00'
    std::string Xmp;  // 2025-03-01T14:30:00+01:00
};

// The current local time and its offset from UTC, daylight saving included.
TPdfTimestamp CurrentPdfTimestamp();

TPdfDates MakePdfDates(const TPdfTimestamp& timestamp);
