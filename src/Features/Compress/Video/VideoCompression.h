#pragma once

#include "Base/Threads/QueuedWork.h"
#include "Features/Compress/Plan/CompressionOutcome.h"

#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

namespace Features::Compress {

// One video job's worker, made by the GUI thread: the work runs on its own
// queue, its progress is read every 0.2 s and its outcome is handed back on
// the GUI thread. Cancelling is read by the work once per packet.
class VideoCompression {
public:
    using Progress = std::function<void(double)>;
    using Cancelled = std::function<bool()>;
    using Work = std::function<CompressionOutcome(const Progress&, const Cancelled&)>;

    static constexpr int progressInterval = 200; // ms

    VideoCompression(Work work, std::function<void(double)> progress,
                     std::function<void(const CompressionOutcome&)> completion);
    ~VideoCompression();

    void cancel();

private:
    struct Shared {
        std::atomic<double> progress{-1};
        std::atomic<bool> cancelled{false};
    };

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    std::function<void(double)> m_progress;
    QTimer m_timer;
    // Last: the running work ends before the rest goes.
    Base::QueuedWork m_work{QStringLiteral("com.tessary.compress.video")};
};

} // namespace Features::Compress
