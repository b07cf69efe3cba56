#pragma once

#include "Base/Files/StoreFile.h"
#include "Features/Timers/TimerState.h"

#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace Base {
class SerialQueue;
}

namespace Core {
class GatheringClock;
}

namespace Features::Timers {

// "timers.json". A save opens a window of 0.3 s in which later saves only
// replace the pending state; one write on the store's queue then stores the
// latest. Only a missing file reads as the empty state: one that cannot be
// read or decoded is set aside as "timers.json.corrupt-<seconds>" and, when
// it cannot be, nothing is saved this run, so the person's timers and
// history are never written over with an empty state.
class TimerStore {
public:
    static constexpr double saveWindow = 0.3;
    // Thousands of countdowns and 60 days of stretches fit many times over.
    static constexpr qsizetype largestFile = 16 * 1024 * 1024;

    // The folder is created owner-only when missing; `clock` runs the window.
    TimerStore(QString directory, Core::GatheringClock& clock);
    ~TimerStore();
    static std::unique_ptr<TimerStore> atDefaultLocation(Core::GatheringClock& clock);

    const QString& filePath() const { return m_file.path(); }
    bool isSavingRefused() const { return m_file.isWritingRefused(); }
    void setNow(std::function<QDateTime()> now) { m_file.setNow(std::move(now)); }

    // On the caller's thread, once, before any save.
    TimerState load();
    // Returns at once.
    void save(const TimerState& state);
    // Writes what is pending before it returns.
    void flush();

private:
    void writePending();

    Base::StoreFile m_file;
    Core::GatheringClock& m_clock;
    std::unique_ptr<Base::SerialQueue> m_queue;
    std::mutex m_pendingLock;
    std::optional<TimerState> m_pending;
    std::optional<int> m_windowTimer;
};

} // namespace Features::Timers
