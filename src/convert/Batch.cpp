/*
 * Turns named paths into an ordered list of files: folders are expanded and sorted by a natural
 * comparison over Unicode code points with case folding. It also copies the batch-relevant
 * settings into TConvertOptions and builds the German progress and status texts.
 */
#include "convert/Batch.h"

#include <algorithm>
#include <filesystem>

#include "base/AsciiText.h"
#include "base/Utf8.h"
#include "base/CaseFolding.h"

namespace fs = std::filesystem;

namespace {

bool HasXmlExtension(const fs::path& p)
{
    return SameIgnoringAsciiCase(p.extension().string(), ".xml");
}

bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// Compares the digit runs starting at i and j by value; advances both past their runs.
int CompareDigitRuns(const std::u32string& a, size_t& i, const std::u32string& b, size_t& j)
{
    // Leading zeros are skipped but a run's last digit is kept, so "000" compares as "0".
    while (i < a.size() && a[i] == U'0' && i + 1 < a.size() && IsDigit(a[i + 1]))
        ++i;
    while (j < b.size() && b[j] == U'0' && j + 1 < b.size() && IsDigit(b[j + 1]))
        ++j;
    const size_t startA = i, startB = j;
    while (i < a.size() && IsDigit(a[i]))
        ++i;
    while (j < b.size() && IsDigit(b[j]))
        ++j;
    const std::u32string_view runA(a.data() + startA, i - startA), runB(b.data() + startB, j - startB);
    // Without leading zeros a longer run is the larger number, and runs of equal length compare
    // digit by digit: "007" against "10" compares "7" with "10" and returns -1.
    if (runA.size() != runB.size())
        return runA.size() < runB.size() ? -1 : 1;
    return runA.compare(runB);
}

int CompareNatural(const std::u32string& a, const std::u32string& b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            if (const int c = CompareDigitRuns(a, i, b, j); c != 0)
                return c;
            continue;
        }
        // Other characters compare by their case-folded code points.
        const char32_t ca = FoldCase(a[i]), cb = FoldCase(b[j]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // When one name is a prefix of the other, the shorter name comes first.
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

}  // namespace

bool NaturalNameLess(const std::string& a, const std::string& b)
{
    // The byte-order tiebreak keeps the sort a strict ordering: "a01" and "a1" compare equal
    // naturally, and "a01" comes first.
    const int c = CompareNatural(Utf8ToCodePoints(a), Utf8ToCodePoints(b));
    // Names that differ only in case or leading zeros still get one fixed order.
    return c != 0 ? c < 0 : a < b;
}

TBatchFiles ExpandInputPaths(const std::vector<std::string>& paths)
{
    TBatchFiles batch;
    for (const std::string& path : paths) {
        std::error_code ec;
        // Uses the error_code overloads, so nothing throws; a folder that cannot be listed
        // contributes no files and is not reported as missing.
        if (fs::is_directory(path, ec)) {
            std::vector<fs::path> inFolder;
            for (const fs::directory_entry& e : fs::directory_iterator(path, ec))
                if (HasXmlExtension(e.path()) && e.is_regular_file(ec))
                    inFolder.push_back(e.path());
            std::sort(inFolder.begin(), inFolder.end(), [](const fs::path& a, const fs::path& b) {
                return NaturalNameLess(a.filename().string(), b.filename().string());
            });
            for (const fs::path& file : inFolder)
                batch.Files.push_back(file.string());
        } else if (fs::exists(path, ec)) {
            batch.Files.push_back(path);
        } else {
            batch.Missing.push_back(path);
        }
    }
    return batch;
}

TConvertOptions ConvertOptionsFrom(const TConfig& config)
{
    TConvertOptions options;
    options.Pattern = config.Pattern;
    // In beside-source mode OutputDir stays empty, and the converter reads that as the source's
    // folder.
    if (config.OutputMode == TOutputMode::omFixedFolder)
        options.OutputDir = config.OutputDir;
    options.Overwrite = config.Overwrite;
    options.EmbedOriginal = config.EmbedOriginal;
    options.PartialAsInvoice = config.PartialAsInvoice;
    options.GiroCode = config.GiroCode;
    options.FontName = config.FontName;
    return options;
}

std::string ProgressText(size_t index, size_t count, const std::string& filePath)
{
    return "Wandle um (" + std::to_string(index) + " von " + std::to_string(count) +
           "): " + fs::path(filePath).filename().string() + " \u2026";
}

TStatusText SummaryText(int successes, int failures, const std::string& lastTarget)
{
    // Any failure decides the text and sets IsError. lastTarget is used only when exactly one file
    // succeeded; zero files give "0 ZUGFeRD-PDF-Dateien erstellt.".
    if (failures > 0)
        return {std::to_string(successes) + " erstellt, " + std::to_string(failures) +
                    " nicht umgewandelt \u2013 Meldung siehe Liste.",
                true};
    if (successes == 1)
        return {"ZUGFeRD-PDF erstellt: " + lastTarget, false};
    return {std::to_string(successes) + " ZUGFeRD-PDF-Dateien erstellt.", false};
}

TStatusText CancelledText(int done, int count, int successes, int failures)
{
    return {"Abgebrochen nach " + std::to_string(done) + " von " + std::to_string(count) + " Dateien: " +
                std::to_string(successes) + " erstellt, " + std::to_string(failures) + " nicht umgewandelt.",
            failures > 0};
}
