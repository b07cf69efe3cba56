#include "Platform/Log/Fake/FakeLogSink.h"

#include <QStringList>

namespace Platform::Fake {

void FakeLogSink::write(const LogEntry& entry)
{
    QMutexLocker lock(&m_mutex);
    m_entries.append(entry);
}

QList<LogEntry> FakeLogSink::entriesSince(const QDateTime& since)
{
    QMutexLocker lock(&m_mutex);
    QList<LogEntry> recent;
    for (const LogEntry& entry : m_entries) {
        if (entry.time >= since)
            recent.append(entry);
    }
    return recent;
}

QList<LogEntry> FakeLogSink::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

QStringList FakeLogSink::messages() const
{
    QMutexLocker lock(&m_mutex);
    QStringList messages;
    for (const LogEntry& entry : m_entries)
        messages.append(entry.message);
    return messages;
}

void FakeLogSink::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

} // namespace Platform::Fake
