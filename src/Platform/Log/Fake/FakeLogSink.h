#pragma once

#include "Base/Log/LogSink.h"

#include <QMutex>

namespace Platform::Fake {

// Keeps every entry in memory so tests can read what was logged.
class FakeLogSink : public Base::LogSink {
public:
    void write(const Base::LogEntry& entry) override;
    QList<Base::LogEntry> entriesSince(const QDateTime& since, qsizetype newestAtMost = -1) override;

    QList<Base::LogEntry> entries() const;
    QStringList messages() const;
    void clear();

private:
    mutable QMutex m_mutex;
    QList<Base::LogEntry> m_entries;
};

} // namespace Platform::Fake
