#include "Base/Log/Log.h"

#include "Base/Log/LogSink.h"

#include <atomic>

namespace Base {

namespace {
std::atomic<Base::LogSink*> installedSink{nullptr};
} // namespace

void Log::install(Base::LogSink* sink)
{
    installedSink.store(sink, std::memory_order_release);
}

Base::LogSink* Log::sink()
{
    return installedSink.load(std::memory_order_acquire);
}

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
    Base::LogSink* const installed = sink();
    if (!installed)
        return {};
    return installed->entriesSince(QDateTime::currentDateTime().addSecs(-3600));
}

} // namespace Base
