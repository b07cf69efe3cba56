#include "Platform/System/TimerfdClockChanges.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace Platform::Linux {

TimerfdClockChanges::~TimerfdClockChanges()
{
    close();
}

void TimerfdClockChanges::setWatching(bool watching)
{
    const bool was = m_watchers > 0;
    m_watchers = std::max(0, m_watchers + (watching ? 1 : -1));
    if (!was && m_watchers > 0)
        open();
    else if (was && m_watchers == 0)
        close();
}

bool TimerfdClockChanges::open()
{
    m_fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0)
        return false;
    if (!arm()) {
        close();
        return false;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TimerfdClockChanges::readCancel);
    return true;
}

bool TimerfdClockChanges::arm()
{
    // Never meant to expire: only the cancel on a clock change matters.
    itimerspec far{};
    far.it_value.tv_sec = time_t(1) << 33;
    return timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) == 0;
}

void TimerfdClockChanges::close()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void TimerfdClockChanges::readCancel()
{
    uint64_t expirations = 0;
    const ssize_t got = ::read(m_fd, &expirations, sizeof expirations);
    if (got < 0 && errno == ECANCELED) {
        arm();
        emit changed();
    }
}

} // namespace Platform::Linux
