/*
 * Keeps the stored conversion results (FResults) and the rows of Grid aligned, so that row i
 * always shows FResults[i]. AddResultRow appends to both. GetSelectedResult maps the selected row
 * back to its stored result, and the open, reveal and double-click handlers act on that result.
 * UpdateButtons derives the button states and the count label from the selection and FResults.
 * ClearClick empties both together.
 */
#include <QFileInfo>
#include <QTableWidget>
#include <QLabel>
#include <QPushButton>

#include "ui/desktop/DesktopActions.h"
#include "ui/MainWindow.h"
#include "ui/ResultCells.h"
#include "ui/UserMessages.h"

namespace {

// True only for a successful result whose PDF is still on disk, so a file moved or deleted since
// the conversion makes open and reveal do nothing.
bool TargetExists(const TConvertResult& result)
{
    return result.Ok && QFileInfo::exists(QString::fromStdString(result.Target));
}

}  // namespace

void TfrmMain::AddResultRow(const TConvertResult& result)
{
    FResults.push_back(result);
    // The new row's index is its position in FResults; for a third result the size is 3, the row
    // is 2 and the row count becomes 3.
    const int row = int(FResults.size()) - 1;
    Grid->setRowCount(int(FResults.size()));

    const auto cells = ResultCellTexts(result);
    // Warnings go only into the tooltip of the last column, each on its own line after the cell
    // text.
    QString notes;
    for (const std::string& warning : result.Warnings)
        notes += QStringLiteral("\nHinweis: ") + QString::fromStdString(warning);
    for (int column = 0; column < ResultColumnCount; ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        // Cells can be selected but not edited.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setToolTip(column == ResultColumnCount - 1 ? cells[column] + notes : QString());
        Grid->setItem(row, column, item);
    }
    if (!result.Ok)
        Grid->item(row, 0)->setForeground(QColor::fromRgba(0xffff0000));

    // Selects and scrolls to the newest row, so the latest result stays in view while a batch adds
    // rows.
    if (Grid->currentRow() != row) {
        Grid->selectRow(row);
        Grid->scrollToItem(Grid->item(row, 0));
    }
}

bool TfrmMain::GetSelectedResult(TConvertResult& result) const
{
    const QModelIndexList rows = Grid->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return false;
    // Only the first selected row counts, and a row outside FResults gives false.
    const int row = rows.first().row();
    if (row < 0 || row >= int(FResults.size()))
        return false;
    result = FResults[row];
    return true;
}

void TfrmMain::UpdateButtons()
{
    TConvertResult selected;
    // Both buttons need a selected successful result; whether its file still exists is checked
    // only on click.
    const bool pdfSelected = GetSelectedResult(selected) && selected.Ok;
    BtnPdf->setEnabled(pdfSelected);
    BtnReveal->setEnabled(pdfSelected);
    BtnClear->setEnabled(!FResults.empty());

    int converted = 0;
    for (const TConvertResult& result : FResults)
        converted += result.Ok ? 1 : 0;
    // Counts over all results; for example, 5 rows with 4 successful give "4 umgewandelt, 1 mit
    // Fehler".
    LblCount->setText(ResultCountText(converted, int(FResults.size()) - converted));
}

void TfrmMain::OpenPdfClick()
{
    TConvertResult selected;
    if (GetSelectedResult(selected) && TargetExists(selected))
        OpenFileReporting(QString::fromStdString(selected.Target));
}

void TfrmMain::RevealClick()
{
    TConvertResult selected;
    if (GetSelectedResult(selected) && TargetExists(selected))
        RevealFileReporting(QString::fromStdString(selected.Target));
}

void TfrmMain::ClearClick()
{
    FResults.clear();
    // Clearing the grid together with FResults keeps row indexes and stored results aligned.
    Grid->setRowCount(0);
    SetStatus(QStringLiteral("Bereit."), false);
    UpdateButtons();
}

void TfrmMain::GridCellDblClick(int row, int)
{
    if (row < 0 || row >= int(FResults.size()))
        return;
    const TConvertResult result = FResults[row];
    // A successful row opens its PDF; a failed row shows the source file name and its message in
    // an error box.
    if (result.Ok) {
        if (TargetExists(result))
            OpenFileReporting(QString::fromStdString(result.Target));
        return;
    }
    const QString text = QFileInfo(QString::fromStdString(result.Source)).fileName() + QStringLiteral("\n\n") +
                         QString::fromStdString(result.Message);
    ShowError(this, text);
}
