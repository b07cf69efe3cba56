#include "Features/Timers/TimerStore.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Features/Timers/TimerStateJson.h"

#include <QSemaphore>

namespace Features::Timers {

TimerStore::TimerStore(QString directory, Core::GatheringClock& clock)
    : m_file(directory + QStringLiteral("/timers.json"), largestFile, Base::Log::timer(), "Timer file unreadable: {}")
    , m_clock(clock)
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.timer.store")))
{
    Base::ApplicationSupport::createPrivateFolder(directory);
}

// The queue is dropped first: a write still running finishes, the rest go.
TimerStore::~TimerStore()
{
    if (m_windowTimer)
        m_clock.cancel(*m_windowTimer);
    m_queue.reset();
}

std::unique_ptr<TimerStore> TimerStore::atDefaultLocation(Core::GatheringClock& clock)
{
    return std::make_unique<TimerStore>(Base::ApplicationSupport::directory(), clock);
}

TimerState TimerStore::load()
{
    const std::optional<QByteArray> bytes = m_file.read();
    if (!bytes)
        return {};
    std::optional<TimerState> state = TimerStateJson::decode(*bytes);
    if (state)
        return std::move(*state);
    m_file.keepAside(QStringLiteral("it does not decode as timers"));
    return {};
}

void TimerStore::save(const TimerState& state)
{
    bool wasPending = false;
    {
        const std::lock_guard lock(m_pendingLock);
        wasPending = m_pending.has_value();
        m_pending = state;
    }
    if (wasPending)
        return;
    m_windowTimer = m_clock.schedule(saveWindow, [this] {
        m_windowTimer.reset();
        m_queue->async([this] { writePending(); });
    });
}

void TimerStore::flush()
{
    QSemaphore written;
    m_queue->async([this, &written] {
        writePending();
        written.release();
    });
    written.acquire();
}

void TimerStore::writePending()
{
    std::optional<TimerState> state;
    {
        const std::lock_guard lock(m_pendingLock);
        state.swap(m_pending);
    }
    if (!state)
        return;
    const Base::Result<void> written = m_file.write(TimerStateJson::encode(*state));
    if (!written)
        Base::Log::timer().error("Timer file could not be written: {}", Base::pub(written.error()));
}

} // namespace Features::Timers
