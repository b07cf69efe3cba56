#include "Features/Clipboard/ClipboardAutoClear.h"

#include "Base/Log/Log.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/Session/SleepWatcher.h"

#include <QTimer>

#include <algorithm>

namespace Features::Clipboard {

ClipboardAutoClear::ClipboardAutoClear(Platform::Pasteboard& pasteboard, Platform::SleepWatcher& sleep,
                                       ClipboardMonitor& monitor, const ClipboardSettings& settings,
                                       std::function<QDateTime()> now, QObject* parent)
    : QObject(parent)
    , m_pasteboard(pasteboard)
    , m_sleep(sleep)
    , m_monitor(monitor)
    , m_settings(settings)
    , m_now(now ? std::move(now) : [] { return QDateTime::currentDateTimeUtc(); })
    , m_timer(new QTimer(this))
    , m_lastChangeCount(pasteboard.changeCount())
    , m_lastChangedAt(m_now())
{
    m_timer->setTimerType(Qt::CoarseTimer);
    connect(m_timer, &QTimer::timeout, this, &ClipboardAutoClear::checkIdle);
}

void ClipboardAutoClear::start()
{
    stop();
    const double interval = m_settings.autoClearInterval();
    const bool onSleep = m_settings.clearsOnSleep();
    if (interval <= 0 && !onSleep)
        return;
    m_lastChangeCount = m_pasteboard.changeCount();
    m_lastChangedAt = m_now();
    m_hasCleared = false;
    if (interval > 0)
        m_timer->start(5000);
    if (onSleep) {
        m_sleepConnection = connect(&m_sleep, &Platform::SleepWatcher::aboutToSleep, this, [this] { clear("sleep"); });
        m_sleep.setWatching(true);
    }
    Base::Log::clipboard().notice("Clipboard auto clear started");
}

void ClipboardAutoClear::stop()
{
    m_timer->stop();
    if (m_sleepConnection) {
        disconnect(m_sleepConnection);
        m_sleepConnection = {};
        m_sleep.setWatching(false);
    }
}

bool ClipboardAutoClear::isIdleTimerRunning() const
{
    return m_timer->isActive();
}

void ClipboardAutoClear::checkIdle()
{
    const qint64 count = m_pasteboard.changeCount();
    if (count != m_lastChangeCount) {
        m_lastChangeCount = count;
        m_lastChangedAt = m_now();
        m_hasCleared = false;
        return;
    }
    const double interval = m_settings.autoClearInterval();
    if (interval <= 0 || m_hasCleared)
        return;
    const double limit = std::clamp(interval, 60.0, 86400.0);
    if (m_lastChangedAt.msecsTo(m_now()) >= qint64(limit * 1000))
        clear("idle");
}

void ClipboardAutoClear::clear(const char* reason)
{
    if (m_hasCleared && m_pasteboard.changeCount() == m_lastChangeCount)
        return;
    m_pasteboard.clear();
    m_monitor.setLastChangeCount(m_pasteboard.changeCount());
    m_lastChangeCount = m_pasteboard.changeCount();
    m_lastChangedAt = m_now();
    m_hasCleared = true;
    Base::Log::clipboard().notice("Pasteboard cleared ({})", Base::pub(QString::fromLatin1(reason)));
}

} // namespace Features::Clipboard
