#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

// How long this thread's event loop went without turning, at the most, from
// now on: a timer every few milliseconds (5 unless given) notes each gap. For the longest gap it also
// keeps what the kernel says the thread did meanwhile (schedstat): ran, waited
// on a run queue for a core, or neither, which is the timer's own sleep plus
// any time blocked (a lock, a page fault, I/O).
class LongestEventLoopPause {
public:
    struct Gap {
        qint64 wallNs = 0;
        qint64 runningNs = 0;
        qint64 waitingNs = 0; // runnable, but no core was given
        qint64 intervalNs = 0; // the timer's own
        qint64 asleepNs() const { return std::max<qint64>(0, wallNs - runningNs - waitingNs); }
        // Asleep past the timer's own interval.
        qint64 blockedNs() const { return std::max<qint64>(0, asleepNs() - intervalNs); }
        // Beyond the interval, apart from waits for a core: the thread's own
        // work and whatever it was blocked on.
        qint64 ownNs() const { return std::max<qint64>(0, wallNs - waitingNs - intervalNs); }
    };

    explicit LongestEventLoopPause(int intervalMs = 5)
        : m_intervalNs(qint64(intervalMs) * 1'000'000)
        , m_schedstat(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC))
    {
        m_last = sample();
        m_sinceTurn.start();
        QObject::connect(&m_turning, &QTimer::timeout, [this] { noteTurn(); });
        m_turning.setTimerType(Qt::PreciseTimer);
        m_turning.start(intervalMs);
    }
    ~LongestEventLoopPause()
    {
        if (m_schedstat >= 0)
            ::close(m_schedstat);
    }
    LongestEventLoopPause(const LongestEventLoopPause&) = delete;
    LongestEventLoopPause& operator=(const LongestEventLoopPause&) = delete;

    // Ends the measure now, counting the stretch since the last turn: what
    // the thread did just before it looked (typing a text at one go, say)
    // would otherwise never be seen, the timer having no turn left to note it.
    void end()
    {
        if (!m_turning.isActive())
            return;
        m_turning.stop();
        noteTurn();
    }

    qint64 milliseconds() const { return m_longest.wallNs / 1'000'000; }
    const Gap& longest() const { return m_longest; }
    // The longest gap less its waits for a core: the thread's own work and
    // whatever it slept or was blocked on.
    const Gap& longestApartFromWaits() const { return m_longestOwn; }
    // The gap in which the thread slept the longest past the interval.
    const Gap& longestBlocked() const { return m_longestBlocked; }

private:
    struct Sample {
        qint64 runningNs = 0;
        qint64 waitingNs = 0;
    };

    Sample sample() const
    {
        char text[96];
        Sample read;
        const ssize_t length = m_schedstat >= 0 ? ::pread(m_schedstat, text, sizeof text - 1, 0) : -1;
        if (length <= 0)
            return read;
        text[length] = '\0';
        long long running = 0;
        long long waiting = 0;
        if (std::sscanf(text, "%lld %lld", &running, &waiting) == 2)
            read = {running, waiting};
        return read;
    }

    void noteTurn()
    {
        const qint64 wall = m_sinceTurn.nsecsElapsed();
        m_sinceTurn.start();
        const Sample now = sample();
        const Gap gap{wall, now.runningNs - m_last.runningNs, now.waitingNs - m_last.waitingNs, m_intervalNs};
        if (gap.wallNs > m_longest.wallNs)
            m_longest = gap;
        if (gap.ownNs() > m_longestOwn.ownNs())
            m_longestOwn = gap;
        if (gap.blockedNs() > m_longestBlocked.blockedNs())
            m_longestBlocked = gap;
        m_last = now;
    }

    qint64 m_intervalNs;
    int m_schedstat = -1;
    Sample m_last;
    Gap m_longest;
    Gap m_longestOwn;
    Gap m_longestBlocked;
    QElapsedTimer m_sinceTurn;
    QTimer m_turning;
};
