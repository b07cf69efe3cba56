#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

// How long this thread's event loop went without turning, at the most, from
// now on: a timer every 5 ms notes each gap.
class LongestEventLoopPause {
public:
    LongestEventLoopPause()
    {
        m_sinceTurn.start();
        QObject::connect(&m_turning, &QTimer::timeout,
                         [this] { m_longestMs = std::max(m_longestMs, m_sinceTurn.restart()); });
        m_turning.start(5);
    }
    qint64 milliseconds() const { return m_longestMs; }

private:
    qint64 m_longestMs = 0;
    QElapsedTimer m_sinceTurn;
    QTimer m_turning;
};
