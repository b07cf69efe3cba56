#pragma once

#include "Base/Log/LogSink.h"

#include <QMutex>

#include <atomic>

namespace Platform::Linux {

// Writes to the systemd journal with the subsystem and category as fields.
// Where no journal is reachable, entries go to standard error and are kept in
// memory for an hour, so they can still be read back.
class JournalLogSink : public LogSink {
public:
    JournalLogSink();

    void write(const LogEntry& entry) override;
    QList<LogEntry> entriesSince(const QDateTime& since) override;

private:
    bool sendToJournal(const LogEntry& entry);
    void writeToStandardError(const LogEntry& entry);
    QList<LogEntry> journalEntriesSince(const QDateTime& since) const;

    std::atomic<bool> m_journalReachable;
    QMutex m_mutex;
    QList<LogEntry> m_fallbackEntries;
};

} // namespace Platform::Linux
