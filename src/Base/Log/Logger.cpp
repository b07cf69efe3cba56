#include "Base/Log/Logger.h"

#include "Base/Log/Log.h"
#include "Base/Log/LogSink.h"

#include <cstdio>

namespace Base {

std::atomic<LogLevel> Logger::s_minimumLevel{LogLevel::info};

Logger::Logger(QString subsystem, QString category)
    : m_subsystem(std::move(subsystem))
    , m_category(std::move(category))
{
}

QString Logger::compose(const char* format, std::initializer_list<LogArgument> arguments)
{
    const QString pattern = QString::fromUtf8(format);
    QString message;
    message.reserve(pattern.size() + 16 * qsizetype(arguments.size()));
    auto next = arguments.begin();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == u'{' && i + 1 < pattern.size() && pattern[i + 1] == u'}';
        if (placeholder && next != arguments.end()) {
            message += next->rendered();
            ++next;
            ++i;
        } else {
            message += pattern[i];
        }
    }
    return message;
}

void Logger::emitEntry(LogLevel level, const QString& message) const
{
    const LogEntry entry{QDateTime::currentDateTime(), m_subsystem, m_category, level, message};
    if (Base::LogSink* const sink = Log::sink()) {
        sink->write(entry);
        return;
    }
    // Before a sink is installed there is only standard error.
    std::fprintf(stderr, "%s [%s] %s\n", qPrintable(m_category), qPrintable(logLevelName(level)),
                 qPrintable(message));
}

} // namespace Base
