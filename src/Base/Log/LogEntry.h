#pragma once

#include <QDateTime>
#include <QString>

namespace Base {

enum class LogLevel { debug, info, notice, error, fault };

// One line of the application's log, already redacted.
struct LogEntry {
    QDateTime time;
    QString subsystem;
    QString category;
    LogLevel level = LogLevel::notice;
    QString message;
};

QString logLevelName(LogLevel level);

} // namespace Base
