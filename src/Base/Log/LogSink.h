#pragma once

#include "Base/Log/LogEntry.h"

#include <QList>

namespace Base {

// Where log entries go: the system log, or a memory list in tests.
// Writes come from any thread.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogEntry& entry) = 0;
    // The application's own entries written at or after `since`, oldest
    // first; with `newestAtMost` at 0 or more, only that many of the newest.
    virtual QList<LogEntry> entriesSince(const QDateTime& since, qsizetype newestAtMost = -1) = 0;
};

} // namespace Base
