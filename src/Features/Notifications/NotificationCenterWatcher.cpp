#include "Features/Notifications/NotificationCenterWatcher.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Platform/Desktop/Notifications/NotificationSource.h"

namespace Features::Notifications {

NotificationCenterWatcher::NotificationCenterWatcher(Platform::NotificationSource& source,
                                                     NotifyCallBanner::EntryName entryName, QObject* parent)
    : QObject(parent)
    , m_source(source)
    , m_entryName(std::move(entryName))
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.notifications.ax")))
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(scanDelayMilliseconds);
    connect(&m_delay, &QTimer::timeout, this, &NotificationCenterWatcher::makeBatch);
    connect(&m_source, &Platform::NotificationSource::called, this, &NotificationCenterWatcher::received);
    connect(&m_source, &Platform::NotificationSource::attached, this, [this](bool attached) {
        if (!m_started)
            return;
        Base::Log::notifications().notice(attached ? "Watching desktop notifications"
                                                   : "Not attached: the session bus refused to let us watch");
        emit attachFinished(attached);
    });
}

NotificationCenterWatcher::~NotificationCenterWatcher()
{
    stop();
}

void NotificationCenterWatcher::start()
{
    if (m_started)
        return;
    m_started = true;
    m_source.start();
}

void NotificationCenterWatcher::stop()
{
    ++m_generation;
    m_started = false;
    m_source.stop();
    m_delay.stop();
    m_calls.clear();
    m_pendingScan = false;
}

bool NotificationCenterWatcher::isAttached() const
{
    return m_started && m_source.isWatching();
}

void NotificationCenterWatcher::scheduleScan()
{
    if (m_pendingScan)
        return;
    m_pendingScan = true;
    ++m_generation;
    m_delay.start();
}

void NotificationCenterWatcher::received(const Platform::NotifyCall& call)
{
    if (!m_started)
        return;
    // A monitor sees each call once: one arriving while a batch is pending
    // joins it rather than being dropped.
    m_calls.append(call);
    scheduleScan();
}

void NotificationCenterWatcher::makeBatch()
{
    const quint64 generation = m_generation;
    m_work->run([calls = std::exchange(m_calls, {}), entryName = m_entryName] { return snapshot(calls, entryName); },
                [this, generation](std::optional<std::vector<AXNodeSnapshot>> windows) {
                    if (generation != m_generation)
                        return; // stopped meanwhile; stop cleared the pending state
                    m_pendingScan = false;
                    if (windows && onSnapshot)
                        onSnapshot(*windows, false);
                    else if (!windows)
                        Base::Log::notifications().notice("A batch passed the budget of {} nodes and was dropped",
                                                          Base::pub(qint64(nodeBudget)));
                    // Calls that came while the batch was made start the next.
                    if (!m_calls.isEmpty())
                        scheduleScan();
                });
}

std::optional<std::vector<AXNodeSnapshot>> NotificationCenterWatcher::snapshot(const QList<Platform::NotifyCall>& calls,
                                                                             const NotifyCallBanner::EntryName& entryName)
{
    AXNodeSnapshot window;
    window.role = QStringLiteral("AXWindow");
    int nodes = 1;
    for (const Platform::NotifyCall& call : calls) {
        AXNodeSnapshot banner = NotifyCallBanner::node(call, entryName);
        nodes += banner.nodeCount();
        if (nodes > nodeBudget)
            return std::nullopt;
        window.children.push_back(std::move(banner));
    }
    return std::vector<AXNodeSnapshot>{std::move(window)};
}

} // namespace Features::Notifications
