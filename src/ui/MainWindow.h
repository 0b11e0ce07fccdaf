// The program's main window: the drop zone and file dialog that start a batch conversion, the
// list of results with its actions, and the status line that reports progress and a summary.
#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "convert/Converter.h"

class DropZone;
class TBatchRunner;
class QProgressBar;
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

    // Converts files handed in from outside (the command line, another start of the program):
    // a path that does not exist is listed as a failure; during a batch they wait for its end.
    void AddFiles(const QStringList& paths);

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

    void AddShortcuts();
    void RestorePlacement();
    void StorePlacement();
    void GridContextMenu(const QPoint& at);
    void StartTimerTick();
    void OpenFilesClick();
    void SettingsClick();
    void InfoClick();
    void RunBatch(const QStringList& files);
    void BatchResult(int index, const TConvertResult& result);
    void BatchFinished();
    void CancelClick();
    void OpenFileReporting(const QString& path);
    void RevealFileReporting(const QString& path);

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
    TElidedLabel* LblDrop2 = nullptr;
    TElidedLabel* LblTarget = nullptr;
    TElidedLabel* LblStatus = nullptr;
    QLabel* LblCount = nullptr;
    QLabel* Logo = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* BtnPdf = nullptr;
    QPushButton* BtnReveal = nullptr;
    QPushButton* BtnClear = nullptr;
    QTimer* StartTimer = nullptr;
    QProgressBar* Progress = nullptr;
    QPushButton* BtnCancel = nullptr;
    TBatchRunner* FRunner = nullptr;

    // The batch in progress: its files in order, what has come back so far, and since when it runs.
    struct TBatchState {
        QStringList Files;
        int Successes = 0;
        int Failures = 0;
        QString LastTarget;
        QElapsedTimer Clock;
    };
    TBatchState FBatch;
    // Files handed over by another start of the program during a batch; converted after it.
    QStringList FPending;

    std::vector<TConvertResult> FResults;
    bool FDragActive = false;
    bool FBusy = false;
    bool FStatusIsError = false;
    // Set when the window is closed during a batch, which then stops after the files in flight.
    bool FClosing = false;
};
