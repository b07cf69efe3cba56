#include "Features/Compress/Video/VideoCompression.h"

namespace Features::Compress {

VideoCompression::VideoCompression(Work work, std::function<void(double)> progress,
                                   std::function<void(const CompressionOutcome&)> completion)
    : m_progress(std::move(progress))
{
    m_timer.setInterval(progressInterval);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        const double fraction = m_shared->progress.load(std::memory_order_relaxed);
        if (fraction >= 0 && m_progress)
            m_progress(fraction);
    });
    m_timer.start();
    m_work.run(
        [shared = m_shared, work = std::move(work)] {
            return work([&shared](double fraction) { shared->progress.store(fraction, std::memory_order_relaxed); },
                        [&shared] { return shared->cancelled.load(std::memory_order_relaxed); });
        },
        [this, completion = std::move(completion)](CompressionOutcome outcome) {
            m_timer.stop();
            completion(outcome);
        });
}

VideoCompression::~VideoCompression()
{
    m_shared->cancelled.store(true);
}

void VideoCompression::cancel()
{
    m_shared->cancelled.store(true);
    m_timer.stop();
}

} // namespace Features::Compress
