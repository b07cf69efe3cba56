#pragma once

#include "Base/Log/LogSink.h"

#include <QMutex>

namespace Platform::Fake {

// Keeps every entry in memory so tests can read what was logged.
class FakeLogSink : public LogSink {
public:
    void write(const LogEntry& entry) override;
    QList<LogEntry> entriesSince(const QDateTime& since) override;

    QList<LogEntry> entries() const;
    QStringList messages() const;
    void clear();

private:
    mutable QMutex m_mutex;
    QList<LogEntry> m_entries;
};

} // namespace Platform::Fake
