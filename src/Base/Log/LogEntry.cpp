#include "Base/Log/LogEntry.h"

namespace Base {

QString logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return QStringLiteral("debug");
    case LogLevel::info: return QStringLiteral("info");
    case LogLevel::notice: return QStringLiteral("default");
    case LogLevel::error: return QStringLiteral("error");
    case LogLevel::fault: return QStringLiteral("fault");
    }
    return QStringLiteral("default");
}

} // namespace Base
