#include "Platform/Log/Fake/FakeLogSink.h"

#include <QStringList>

namespace Platform::Fake {

void FakeLogSink::write(const Base::LogEntry& entry)
{
    QMutexLocker lock(&m_mutex);
    m_entries.append(entry);
}

QList<Base::LogEntry> FakeLogSink::entriesSince(const QDateTime& since, qsizetype newestAtMost)
{
    QMutexLocker lock(&m_mutex);
    QList<Base::LogEntry> recent;
    for (const Base::LogEntry& entry : m_entries) {
        if (entry.time >= since)
            recent.append(entry);
    }
    if (newestAtMost >= 0 && recent.size() > newestAtMost)
        recent.remove(0, recent.size() - newestAtMost);
    return recent;
}

QList<Base::LogEntry> FakeLogSink::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

QStringList FakeLogSink::messages() const
{
    QMutexLocker lock(&m_mutex);
    QStringList messages;
    for (const Base::LogEntry& entry : m_entries)
        messages.append(entry.message);
    return messages;
}

void FakeLogSink::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

} // namespace Platform::Fake
