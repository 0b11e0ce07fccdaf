/*
 * One background thread per batch runs ConvertInParallel and posts each result, and then the
 * batch's end, as queued calls to this object. The handlers and FRunning are therefore only
 * touched on this object's thread, and FCancel is the one flag the workers share.
 */
#include "ui/BatchRunner.h"

#include <QCoreApplication>
#include <QEvent>

#include "convert/ParallelConvert.h"

TBatchRunner::TBatchRunner(QObject* parent) : QObject(parent) {}

TBatchRunner::~TBatchRunner()
{
    FCancel = true;
    if (FThread.joinable())
        FThread.join();
}

void TBatchRunner::Start(std::vector<std::string> files, const TConvertOptions& options, unsigned jobs,
                         TResultHandler onResult, TFinishHandler onFinished)
{
    if (FRunning)
        return;
    // The previous batch's thread may still be ending after its end was delivered; joining it here
    // lets FThread be reassigned.
    if (FThread.joinable())
        FThread.join();
    FRunning = true;
    FCancel = false;
    FThread = std::jthread([this, files = std::move(files), options, jobs, onResult, onFinished] {
        ConvertInParallel(
            files, options, jobs,
            [&](size_t index, const TConvertResult& result) {
                Deliver([onResult, index, result] { onResult(int(index), result); });
            },
            &FCancel);
        Deliver([this, onFinished] {
            FRunning = false;
            onFinished();
        });
    });
}

void TBatchRunner::Cancel()
{
    FCancel = true;
}

void TBatchRunner::CancelAndWait()
{
    if (!FRunning)
        return;
    Cancel();
    if (FThread.joinable())
        FThread.join();
    // The joined thread has already queued its results and its end; sending the posted meta-call
    // events now runs them before this returns.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TBatchRunner::Deliver(const std::function<void()>& work)
{
    QMetaObject::invokeMethod(this, work, Qt::QueuedConnection);
}
