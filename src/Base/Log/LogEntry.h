#pragma once

#include <QDateTime>
#include <QString>

namespace Base {

enum class LogLevel { Debug, Info, Default, Error, Fault };

// One line of the application's log, already redacted.
struct LogEntry {
    QDateTime time;
    QString subsystem;
    QString category;
    LogLevel level = LogLevel::Default;
    QString message;
};

QString logLevelName(LogLevel level);

} // namespace Base
