#include "Base/Log/Log.h"

#include "Base/Log/LogSink.h"

#include <atomic>

namespace Base {

namespace {
std::atomic<Base::LogSink*> installedSink{nullptr};

// Qt's own warnings are what tells why the toolkit failed: they and their
// category (such as "qt.svg") are kept as they are.
void writeQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const Logger& log = Log::app();
    const QString qtCategory = QString::fromLatin1(context.category ? context.category : "default");
    const auto category = Base::pub(qtCategory);
    const auto text = Base::pub(message);
    switch (type) {
    case QtDebugMsg: log.debug("Qt {}: {}", category, text); break;
    case QtInfoMsg: log.info("Qt {}: {}", category, text); break;
    case QtWarningMsg: log.notice("Qt {}: {}", category, text); break;
    case QtCriticalMsg: log.error("Qt {}: {}", category, text); break;
    case QtFatalMsg: log.fault("Qt {}: {}", category, text); break;
    }
}
} // namespace

void Log::install(Base::LogSink* sink)
{
    installedSink.store(sink, std::memory_order_release);
}

Base::LogSink* Log::sink()
{
    return installedSink.load(std::memory_order_acquire);
}

QtMessageHandler Log::captureQtMessages()
{
    return qInstallMessageHandler(&writeQtMessage);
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
