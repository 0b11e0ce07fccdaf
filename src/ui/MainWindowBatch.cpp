#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <utility>

#include "config/Config.h"
#include "convert/Batch.h"
#include "ui/BatchRunner.h"
#include "ui/desktop/DesktopActions.h"
#include "ui/desktop/DesktopNotification.h"
#include "ui/MainWindow.h"
#include "ui/UserMessages.h"

namespace {

// A batch that ends sooner is still in view of a user who switched away; no notice needed.
constexpr qint64 NotifyAfterMs = 5000;

// The files that paths stand for; with keepMissing a path that does not exist stays in its place.
QStringList FilesToConvert(const QStringList& paths, bool keepMissing)
{
    QStringList files;
    for (const QString& path : paths) {
        const TBatchFiles batch = ExpandInputPaths({path.toStdString()});
        for (const std::string& file : batch.Files)
            files << QString::fromStdString(file);
        if (keepMissing && !batch.Missing.empty())
            files << path;
    }
    return files;
}

QString ProgressStatus(qsizetype index, const QStringList& files)
{
    return QString::fromStdString(ProgressText(size_t(index) + 1, size_t(files.size()), files[index].toStdString()));
}

}  // namespace

void TfrmMain::ConvertFiles(const QStringList& paths)
{
    if (FBusy)
        return;
    const QStringList files = FilesToConvert(paths, false);
    if (files.isEmpty()) {
        SetStatus(QStringLiteral("Keine XML-Dateien gefunden."), true);
        UpdateButtons();
        return;
    }
    RunBatch(files);
}

void TfrmMain::AddFiles(const QStringList& paths)
{
    // A path that does not exist gets its own failed row, so that a typing error is seen.
    const QStringList files = FilesToConvert(paths, true);
    if (FBusy) {
        FPending << files;
        return;
    }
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
    std::vector<std::string> names;
    for (const QString& file : files)
        names.push_back(file.toStdString());

    FBusy = true;
    FBatch = {};
    FBatch.Files = files;
    FBatch.Clock.start();
    setCursor(Qt::BusyCursor);
    Progress->setRange(0, int(files.size()));
    Progress->setValue(0);
    Progress->show();
    BtnCancel->setEnabled(true);
    BtnCancel->show();
    SetStatus(ProgressStatus(0, files), false);

    const unsigned jobs = unsigned(std::max(1, QThread::idealThreadCount()));
    FRunner->Start(
        std::move(names), options, jobs,
        [this](int index, const TConvertResult& result) { RunGuarded(this, [&] { BatchResult(index, result); }); },
        [this] { RunGuarded(this, [this] { BatchFinished(); }); });
}

void TfrmMain::BatchResult(int index, const TConvertResult& result)
{
    AddResultRow(result);
    if (result.Ok) {
        ++FBatch.Successes;
        FBatch.LastTarget = QString::fromStdString(result.Target);
    } else {
        ++FBatch.Failures;
    }
    const int count = int(FBatch.Files.size());
    Progress->setValue(index + 1);
    if (index + 1 < count && !FRunner->IsCancelling())
        SetStatus(ProgressStatus(index + 1, FBatch.Files), false);
}

void TfrmMain::CancelClick()
{
    if (!FBusy)
        return;
    FRunner->Cancel();
    BtnCancel->setEnabled(false);
    SetStatus(QStringLiteral("Wird abgebrochen, sobald die laufenden Dateien fertig sind …"), false);
}

void TfrmMain::BatchFinished()
{
    FBusy = false;
    unsetCursor();
    Progress->hide();
    BtnCancel->hide();
    UpdateButtons();

    const int count = int(FBatch.Files.size());
    const int done = FBatch.Successes + FBatch.Failures;
    Config().LastDir = QFileInfo(FBatch.Files.last()).absolutePath().toStdString();

    const TStatusText summary = done < count
                                    ? CancelledText(done, count, FBatch.Successes, FBatch.Failures)
                                    : SummaryText(FBatch.Successes, FBatch.Failures, FBatch.LastTarget.toStdString());
    const QString summaryText = QString::fromStdString(summary.Text);
    SetStatus(summaryText, summary.IsError);
    if (!FClosing) {
        if (count == 1 && FBatch.Successes == 1 && Config().OpenAfter)
            OpenFileReporting(FBatch.LastTarget);
        if (FBatch.Clock.elapsed() > NotifyAfterMs && !isActiveWindow())
            NotifyBatchDone(summaryText);
    }
    // Files handed over by another start of the program while this batch ran come next.
    if (!FPending.isEmpty() && !FClosing)
        QTimer::singleShot(0, this, [this] { RunGuarded(this, [this] { AddFiles(std::exchange(FPending, {})); }); });
    // Saved after the summary is shown, so that a settings file that cannot be written does not hide
    // the outcome of the batch; its error still reaches the handler that started the batch.
    Config().Save();
}
