// The program's main window: the drop zone and file dialog that start a batch conversion, the
// list of results with its actions, and the status line that reports progress and a summary.
#pragma once

#include <QWidget>
#include <vector>

#include "convert/Converter.h"

class DropZone;
class TElidedLabel;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Converts the given files and the "*.xml" files directly inside the given folders, one after
    // the other; does nothing while a batch runs.
    void ConvertFiles(const QStringList& paths);

    void SetDragHighlight(bool active);
    void SetStatus(const QString& text, bool isError);
    void ApplyColors();
    void UpdateTargetLine();

    void AddResultRow(const TConvertResult& result);
    void UpdateButtons();
    bool GetSelectedResult(TConvertResult& result) const;

    bool IsBusy() const { return FBusy; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildHeader();
    QWidget* BuildToolRow();
    QWidget* BuildDropZone();
    QWidget* BuildBottomRow();
    QWidget* BuildStatusBar();
    void BuildGrid();
    void LoadLogo();
    void LayoutLogo();

    void StartTimerTick();
    void OpenFilesClick();
    void SettingsClick();
    void InfoClick();
    void RunBatch(const QStringList& files);

    void OpenPdfClick();
    void RevealClick();
    void ClearClick();
    void GridCellDblClick(int row, int column);

    QWidget* Header = nullptr;
    QWidget* AccentBar = nullptr;
    DropZone* FDropZone = nullptr;
    QWidget* DropText = nullptr;
    QWidget* StatusBar = nullptr;
    QWidget* Symbol = nullptr;
    QLabel* LblTitle = nullptr;
    TElidedLabel* LblSub = nullptr;
    QLabel* LblDrop1 = nullptr;
    QLabel* LblDrop2 = nullptr;
    TElidedLabel* LblTarget = nullptr;
    TElidedLabel* LblStatus = nullptr;
    QLabel* LblCount = nullptr;
    QLabel* Logo = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* BtnPdf = nullptr;
    QPushButton* BtnReveal = nullptr;
    QPushButton* BtnClear = nullptr;
    QTimer* StartTimer = nullptr;

    std::vector<TConvertResult> FResults;
    bool FDragActive = false;
    bool FBusy = false;
    bool FStatusIsError = false;
    // Set when the window is closed during a batch, which then stops after the current file.
    bool FClosing = false;
};
