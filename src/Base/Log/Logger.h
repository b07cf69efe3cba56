#pragma once

#include "Base/Log/LogArgument.h"
#include "Base/Log/LogEntry.h"

#include <QString>

#include <atomic>
#include <initializer_list>

namespace Base {

// Writes one category's messages to the system log. Messages are plain
// sentences without a trailing full stop; each "{}" takes the next argument.
// Safe from any thread.
class Logger {
public:
    Logger(QString subsystem, QString category);

    const QString& subsystem() const { return m_subsystem; }
    const QString& category() const { return m_category; }

    static bool isEnabled(LogLevel level) { return level >= s_minimumLevel.load(std::memory_order_relaxed); }
    static void setMinimumLevel(LogLevel level) { s_minimumLevel.store(level, std::memory_order_relaxed); }

    template <typename... Args> void debug(const char* format, const Args&... args) const
    {
        write(LogLevel::debug, format, args...);
    }
    template <typename... Args> void info(const char* format, const Args&... args) const
    {
        write(LogLevel::info, format, args...);
    }
    template <typename... Args> void notice(const char* format, const Args&... args) const
    {
        write(LogLevel::notice, format, args...);
    }
    template <typename... Args> void error(const char* format, const Args&... args) const
    {
        write(LogLevel::error, format, args...);
    }
    template <typename... Args> void fault(const char* format, const Args&... args) const
    {
        write(LogLevel::fault, format, args...);
    }

    // The message as stored: each "{}" replaced by its argument's redacted form.
    static QString compose(const char* format, std::initializer_list<LogArgument> arguments);

private:
    template <typename... Args> void write(LogLevel level, const char* format, const Args&... args) const
    {
        if (!isEnabled(level))
            return;
        emitEntry(level, compose(format, {LogArguments::make(args)...}));
    }
    void emitEntry(LogLevel level, const QString& message) const;

    QString m_subsystem;
    QString m_category;
    static std::atomic<LogLevel> s_minimumLevel;
};

} // namespace Base
