// The compact form of the closing sections: small headings over label/value rows set in two
// columns, either one section's rows balanced over both or two short sections side by side.
#include <algorithm>

#include "render/PageFrame.h"

namespace {

const double kCompactSize = 7;
const double kCompactHeadingSize = 8.5;
const double kCompactNoteSize = 6.5;
const double kCompactGapAbove = 3;
const double kCompactHeadingPitch = 4.2;
const double kCompactColumnGap = 6;
// A column narrower than this sets a section's rows one under another instead of in two columns.
const double kNarrowestTwoColumns = 120;
const double kCompactLabelWidth = 25;  // at most; a label beyond it is shortened
// Two sections stand side by side only while each is short; a long one beside a short one
// would leave a tall empty space under the short one.
const size_t kMostLinesSideBySide = 8;

// The number of rows of the left column that makes the taller of the two columns shortest;
// the left one takes the extra line where the two cannot be even.
size_t LeftColumnRows(const std::vector<size_t>& rowLines)
{
    size_t total = 0;
    for (size_t lines : rowLines)
        total += lines;
    size_t best = rowLines.size();
    size_t bestHeight = total;
    size_t left = 0;
    for (size_t k = 1; k < rowLines.size(); ++k) {
        left += rowLines[k - 1];
        const size_t height = std::max(left, total - left);
        if (height <= bestHeight) {
            best = k;
            bestHeight = height;
        }
    }
    return best;
}

}  // namespace

size_t TPageFrame::TCompactRows::Lines(size_t from, size_t to) const
{
    size_t lines = 0;
    for (size_t i = from; i < to; ++i)
        lines += ValueLines[i].size() + (LabelAbove[i] ? 1 : 0);
    return lines;
}

double TPageFrame::CompactColumnWidth() const
{
    return (ColumnWidth() - kCompactColumnGap) / 2;
}

double TPageFrame::CompactRightColumn() const
{
    return kLeftEdge + CompactColumnWidth() + kCompactColumnGap;
}

TPageFrame::TCollectedSection& TPageFrame::CollectingSection()
{
    if (FCollected->empty())
        FCollected->push_back({});
    return FCollected->back();
}

void TPageFrame::DrawCompact(const TDrawing& sections)
{
    std::vector<TCollectedSection> collected = Collect(sections);
    for (const TCollectedSection& section : collected)
        DrawCompactSection(section);
}

void TPageFrame::DrawCompactSideBySide(const TDrawing& sections)
{
    const std::vector<TCollectedSection> collected = Collect(sections);
    // The arrangement of single sections and side-by-side pairs, in their order, that takes the
    // least height: best[i] is the height of the first i sections, pairedAt[i] whether the last two
    // of them stand side by side there.
    const size_t n = collected.size();
    std::vector<double> best(n + 1, 0);
    std::vector<bool> pairedAt(n + 1, false);
    for (size_t i = 1; i <= n; ++i) {
        const TCollectedSection& last = collected[i - 1];
        best[i] = best[i - 1] + Measure([&last](TPageFrame& f) { f.DrawCompactSection(last); });
        if (i >= 2 && SideBySideFits(collected[i - 2], last)) {
            const double paired = best[i - 2] + Measure([&collected, &last, i](TPageFrame& f) {
                                      f.DrawCompactPair(collected[i - 2], last);
                                  });
            if (paired < best[i] - 1e-7) {
                best[i] = paired;
                pairedAt[i] = true;
            }
        }
    }
    std::vector<std::pair<size_t, bool>> order;  // first section of each unit, and whether it is a pair
    for (size_t i = n; i > 0; i -= pairedAt[i] ? 2 : 1)
        order.emplace_back(pairedAt[i] ? i - 2 : i - 1, pairedAt[i]);
    std::reverse(order.begin(), order.end());
    for (const auto& [first, pair] : order) {
        if (pair)
            DrawCompactPair(collected[first], collected[first + 1]);
        else
            DrawCompactSection(collected[first]);
    }
}

std::vector<TPageFrame::TCollectedSection> TPageFrame::Collect(const TDrawing& sections)
{
    std::vector<TCollectedSection> collected;
    const bool wasMeasuring = FMeasuring;
    const double top = FY;
    FMeasuring = true;
    FCollected = &collected;
    sections(*this);
    FCollected = nullptr;
    FMeasuring = wasMeasuring;
    FY = top;
    return collected;
}

TPageFrame::TCompactRows TPageFrame::WrapCompactRows(const TCollectedSection& section, double columnWidth)
{
    UseFont(false, kCompactSize);
    // The values start after the section's widest label, so short labels leave them more room.
    TCompactRows rows;
    rows.ColumnWidth = columnWidth;
    for (const auto& row : section.Rows)
        rows.LabelWidth = std::max(rows.LabelWidth, TextWidth(row.first) + 3);
    rows.LabelWidth = std::min(rows.LabelWidth, kCompactLabelWidth);
    for (const auto& row : section.Rows) {
        // A label too long for the label column (a supporting document's identifier) stands on a
        // line of its own above its value rather than being cut.
        rows.LabelAbove.push_back(TextWidth(row.first) > rows.LabelWidth - 1);
        rows.ValueLines.push_back(WrapLines(row.second, columnWidth - rows.LabelWidth));
    }
    return rows;
}

double TPageFrame::CompactNotesHeight(const std::vector<std::string>& notes)
{
    UseFont(false, kCompactNoteSize);
    size_t lines = 0;
    for (const std::string& note : notes)
        lines += WrapLines(note, ColumnWidth()).size();
    return LineHeight(kCompactNoteSize) * static_cast<double>(lines);
}

bool TPageFrame::SideBySideFits(const TCollectedSection& left, const TCollectedSection& right)
{
    if (left.Title.empty() || right.Title.empty())
        return false;
    const TCompactRows l = WrapCompactRows(left, CompactColumnWidth());
    const TCompactRows r = WrapCompactRows(right, CompactColumnWidth());
    return l.Lines(0, left.Rows.size()) <= kMostLinesSideBySide &&
           r.Lines(0, right.Rows.size()) <= kMostLinesSideBySide;
}

void TPageFrame::CompactHeading(const std::string& title, double left, double right)
{
    UseFont(true, kCompactHeadingSize);
    InkAccent();
    Text(left, FY, FitWidth(title, right - left));
    Stroke(82, 159, 53);
    Rule(left, FY + 1.2, right, FY + 1.2, 0.2);
}

void TPageFrame::DrawCompactRows(const TCollectedSection& section, const TCompactRows& rows, size_t from, size_t to,
                                 double x)
{
    for (size_t i = from; i < to; ++i) {
        UseFont(false, kCompactSize);
        InkMuted();
        if (rows.LabelAbove[i]) {
            Text(x, FY, FitWidth(section.Rows[i].first, rows.ColumnWidth));
            FY += LineHeight(kCompactSize);
        } else {
            Text(x, FY, section.Rows[i].first);
        }
        InkText();
        for (const std::string& line : rows.ValueLines[i]) {
            Text(x + rows.LabelWidth, FY, line);
            FY += LineHeight(kCompactSize);
        }
    }
}

void TPageFrame::DrawCompactNotes(const std::vector<std::string>& notes)
{
    for (const std::string& note : notes)
        Paragraph(note, false, true, kLeftEdge, ColumnWidth(), kCompactNoteSize);
}

void TPageFrame::DrawCompactSection(const TCollectedSection& section)
{
    const double pitch = LineHeight(kCompactSize);
    // In a narrow column, beside something else on the page, the rows stand one under another.
    const bool twoColumns = ColumnWidth() >= kNarrowestTwoColumns;
    const TCompactRows rows = WrapCompactRows(section, twoColumns ? CompactColumnWidth() : ColumnWidth());
    std::vector<size_t> rowLines;
    for (size_t i = 0; i < rows.ValueLines.size(); ++i)
        rowLines.push_back(rows.Lines(i, i + 1));
    const size_t leftRows = twoColumns ? LeftColumnRows(rowLines) : rowLines.size();
    const size_t columnLines = std::max(rows.Lines(0, leftRows), rows.Lines(leftRows, rowLines.size()));
    const double headingHeight = section.Title.empty() ? 0 : kCompactGapAbove + kCompactHeadingPitch;
    // A compact section is small; it is kept whole.
    EnsureSpace(headingHeight + pitch * static_cast<double>(columnLines) + CompactNotesHeight(section.Notes));

    if (!section.Title.empty()) {
        FY += kCompactGapAbove;
        CompactHeading(section.Title, kLeftEdge, FSectionRight);
        FY += kCompactHeadingPitch;
    }
    const double rowsTop = FY;
    DrawCompactRows(section, rows, 0, leftRows, kLeftEdge);
    FY = rowsTop;
    DrawCompactRows(section, rows, leftRows, section.Rows.size(), CompactRightColumn());
    FY = rowsTop + pitch * static_cast<double>(columnLines);
    DrawCompactNotes(section.Notes);
}

void TPageFrame::DrawCompactPair(const TCollectedSection& left, const TCollectedSection& right)
{
    const double pitch = LineHeight(kCompactSize);
    const TCompactRows l = WrapCompactRows(left, CompactColumnWidth());
    const TCompactRows r = WrapCompactRows(right, CompactColumnWidth());
    const size_t columnLines = std::max(l.Lines(0, left.Rows.size()), r.Lines(0, right.Rows.size()));
    std::vector<std::string> notes = left.Notes;
    notes.insert(notes.end(), right.Notes.begin(), right.Notes.end());
    EnsureSpace(kCompactGapAbove + kCompactHeadingPitch + pitch * static_cast<double>(columnLines) +
                CompactNotesHeight(notes));

    FY += kCompactGapAbove;
    CompactHeading(left.Title, kLeftEdge, kLeftEdge + CompactColumnWidth());
    CompactHeading(right.Title, CompactRightColumn(), FSectionRight);
    FY += kCompactHeadingPitch;
    const double rowsTop = FY;
    DrawCompactRows(left, l, 0, left.Rows.size(), kLeftEdge);
    FY = rowsTop;
    DrawCompactRows(right, r, 0, right.Rows.size(), CompactRightColumn());
    FY = rowsTop + pitch * static_cast<double>(columnLines);
    DrawCompactNotes(notes);
}
