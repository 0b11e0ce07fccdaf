// Runs the conversion of a batch on worker threads, away from the window, and hands each result
// back to the window's thread in input order as soon as it and all before it are done.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "convert/Converter.h"

class TBatchRunner : public QObject {
    Q_OBJECT
public:
    using TResultHandler = std::function<void(int index, const TConvertResult& result)>;
    using TFinishHandler = std::function<void()>;

    explicit TBatchRunner(QObject* parent = nullptr);
    // Stops after the files in flight; results not yet delivered are dropped with the window.
    ~TBatchRunner() override;

    // Starts converting; onResult and onFinished run later on this object's thread.
    void Start(std::vector<std::string> files, const TConvertOptions& options, unsigned jobs, TResultHandler onResult,
               TFinishHandler onFinished);
    bool IsRunning() const { return FRunning; }

    // No further file is started; the files in flight are finished and reported.
    void Cancel();
    bool IsCancelling() const { return FCancel; }

    // Cancels, waits for the files in flight and delivers their results and the end of the batch
    // before it returns; for a window that is closing.
    void CancelAndWait();

private:
    void Deliver(const std::function<void()>& work);

    std::atomic<bool> FCancel{false};
    bool FRunning = false;
    std::jthread FThread;
};
