#include "Core/Log.h"

#include "Platform/Backends.h"
#include "Platform/LogSink.h"

const QString& Log::subsystem()
{
    static const QString label = QStringLiteral("com.tessary.app");
    return label;
}

#define TESSARY_DEFINE_LOGGER(name)                                                                \
    const Logger& Log::name()                                                                      \
    {                                                                                              \
        static const Logger logger(subsystem(), QStringLiteral(#name));                           \
        return logger;                                                                             \
    }
TESSARY_LOG_CATEGORIES(TESSARY_DEFINE_LOGGER)
#undef TESSARY_DEFINE_LOGGER

QStringList Log::categories()
{
#define TESSARY_CATEGORY_NAME(name) QStringLiteral(#name),
    return {TESSARY_LOG_CATEGORIES(TESSARY_CATEGORY_NAME)};
#undef TESSARY_CATEGORY_NAME
}

QList<LogEntry> Log::recentEntries()
{
    if (!Platform::Backends::isInstalled())
        return {};
    return Platform::Backends::current().logSink().entriesSince(QDateTime::currentDateTime().addSecs(-3600));
}
