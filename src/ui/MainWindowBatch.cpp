#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>

#include "config/Config.h"
#include "ui/Batch.h"
#include "ui/DesktopActions.h"
#include "ui/MainWindow.h"

void TfrmMain::ConvertFiles(const QStringList& paths)
{
    if (FBusy) return;
    const QStringList files = ExpandInputPaths(paths);
    if (files.isEmpty()) {
        SetStatus(QStringLiteral("Keine XML-Dateien gefunden."), true);
        UpdateButtons();
        return;
    }
    RunBatch(files);
}

void TfrmMain::RunBatch(const QStringList& files)
{
    const TConvertOptions options = ConvertOptionsFrom(Config());

    FBusy = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Also when a failure escapes the loop, the window must not stay busy.
    const auto finish = qScopeGuard([this] {
        if (FBusy) {
            FBusy = false;
            QApplication::restoreOverrideCursor();
        }
        UpdateButtons();
    });

    int successes = 0;
    int failures = 0;
    QString lastTarget;
    const int count = int(files.size());
    for (int i = 0; i < count && !FClosing; ++i) {
        SetStatus(ProgressText(i + 1, count, files[i]), false);
        QCoreApplication::processEvents();
        const TConvertResult result = ConvertFile(files[i].toStdString(), options);
        AddResultRow(result);
        if (result.Ok) {
            ++successes;
            lastTarget = QString::fromStdString(result.Target);
        } else {
            ++failures;
        }
        QCoreApplication::processEvents();
    }

    FBusy = false;
    QApplication::restoreOverrideCursor();
    Config().LastDir = QFileInfo(files.last()).absolutePath().toStdString();

    const TStatusText summary = SummaryText(successes, failures, lastTarget);
    SetStatus(summary.Text, summary.IsError);
    if (count == 1 && successes == 1 && Config().OpenAfter) OpenFile(lastTarget);
    // Saved after the summary is shown, so that a settings file that cannot be written does not hide
    // the outcome of the batch; its error still reaches the handler that started the batch.
    Config().Save();
}
