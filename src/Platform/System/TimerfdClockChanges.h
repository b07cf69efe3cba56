#pragma once

#include "Platform/System/ClockChanges.h"

class QSocketNotifier;

namespace Platform::Linux {

// A wall-clock timer aimed at the far future that the kernel cancels when
// the clock is set (TFD_TIMER_CANCEL_ON_SET); open only while watched.
class TimerfdClockChanges : public ClockChanges {
    Q_OBJECT
public:
    using ClockChanges::ClockChanges;
    ~TimerfdClockChanges() override;

    void setWatching(bool watching) override;
    bool isWatching() const override { return m_watchers > 0; }

private:
    bool open();
    bool arm();
    void close();
    void readCancel();

    int m_watchers = 0;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace Platform::Linux
