#pragma once

#include "Base/Log/LogSink.h"

#include <QMutex>

#include <atomic>

namespace Platform::Linux {

// Writes to the systemd journal with the subsystem and category as fields.
// Where no journal is reachable, entries go to standard error and are kept in
// memory for an hour, so they can still be read back.
class JournalLogSink : public Base::LogSink {
public:
    JournalLogSink();

    void write(const Base::LogEntry& entry) override;
    QList<Base::LogEntry> entriesSince(const QDateTime& since, qsizetype newestAtMost = -1) override;

private:
    bool sendToJournal(const Base::LogEntry& entry);
    void writeToStandardError(const Base::LogEntry& entry);
    QList<Base::LogEntry> journalEntriesSince(const QDateTime& since, qsizetype newestAtMost) const;

    std::atomic<bool> m_journalReachable;
    QMutex m_mutex;
    QList<Base::LogEntry> m_fallbackEntries;
};

} // namespace Platform::Linux
