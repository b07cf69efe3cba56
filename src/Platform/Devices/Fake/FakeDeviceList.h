#pragma once

#include <QList>
#include <QMutex>

namespace Platform::Fake {

// What the fakes of watched device lists share: the list a test sets, how
// often it was read, and whether watching is on.
template <typename Entry>
class FakeDeviceList {
public:
    QList<Entry> read() const
    {
        QMutexLocker lock(&m_mutex);
        ++m_reads;
        return m_entries;
    }
    void set(const QList<Entry>& entries)
    {
        QMutexLocker lock(&m_mutex);
        m_entries = entries;
    }
    int readCount() const
    {
        QMutexLocker lock(&m_mutex);
        return m_reads;
    }

    bool watch()
    {
        if (m_canWatch && !m_watching)
            ++m_watchCount;
        m_watching = m_canWatch;
        return m_watching;
    }
    void unwatch() { m_watching = false; }
    void setCanWatch(bool canWatch) { m_canWatch = canWatch; }
    bool isWatching() const { return m_watching; }
    int watchCount() const { return m_watchCount; }

private:
    mutable QMutex m_mutex;
    QList<Entry> m_entries;
    mutable int m_reads = 0;
    bool m_canWatch = true;
    bool m_watching = false;
    int m_watchCount = 0;
};

} // namespace Platform::Fake
