#include "Features/Notifications/NotificationMirrorService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Features/Notifications/NotificationApplications.h"
#include "Features/Notifications/NotificationBannerParser.h"
#include "Features/Notifications/NotificationCenterWatcher.h"
#include "Platform/Applications/ApplicationCatalogue.h"
#include "Platform/Applications/RunningApplications.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"

#include <QStringList>

namespace Features::Notifications {

NotificationMirrorService::NotificationMirrorService(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_lookUps(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.notifications.apps")))
{
    Platform::ApplicationCatalogue& catalogue = m_dependencies.catalogue;
    m_watcher = std::make_unique<NotificationCenterWatcher>(
        m_dependencies.source, [&catalogue](const QString& id) -> std::optional<QString> {
            const std::optional<QString> file = NotificationApplications::entryWithId(catalogue, id);
            return file ? catalogue.displayName(*file) : std::nullopt;
        });
    m_watcher->onSnapshot = [this](const std::vector<AXNodeSnapshot>& windows, bool centerIsOpen) {
        receive(windows, centerIsOpen);
    };
    connect(m_watcher.get(), &NotificationCenterWatcher::attachFinished, this,
            &NotificationMirrorService::attachFinished);
}

NotificationMirrorService::~NotificationMirrorService() = default;

void NotificationMirrorService::start()
{
    if (m_isRunning)
        return;
    m_isRunning = true;
    m_isPriming = true;
    emit stateChanged();
    m_dependencies.running.watch();
    m_watcher->start();
}

void NotificationMirrorService::attachFinished(bool attached)
{
    setNeedsAccessibility(!attached);
    // Only the service's own start primes; a later check does not.
    if (m_isPriming) {
        if (attached)
            m_watcher->scheduleScan();
        else
            m_isPriming = false;
    }
    Base::Log::notifications().notice("Started, watching {}", Base::pub(attached));
}

void NotificationMirrorService::stop()
{
    if (!m_isRunning)
        return;
    m_watcher->stop();
    m_isRunning = false;
    m_list = {};
    publish();
    emit stateChanged();
    Base::Log::notifications().notice("Stopped");
}

void NotificationMirrorService::receive(const std::vector<AXNodeSnapshot>& windows, bool centerIsOpen)
{
    const QList<ParsedBanner> banners = NotificationBannerParser::banners(windows);
    if (!m_unparsedShapeLogged && NotificationBannerParser::hasUnparsedBanner(windows)) {
        m_unparsedShapeLogged = true;
        QStringList outlines;
        for (const AXNodeSnapshot& window : windows)
            outlines.append(window.shape(0, 8));
        Base::Log::notifications().error("A banner did not parse; tree shape:\n{}",
                                         Base::pub(outlines.join(QLatin1Char('\n'))));
    }
    if (centerIsOpen || m_isPriming) {
        m_isPriming = false;
        m_list.markSeen(banners);
        return;
    }
    const int count = m_list.record(banners, m_dependencies.now(), m_dependencies.makeID);
    if (count < 1)
        return;
    Base::Log::notifications().notice("Recorded {}", Base::pub(qint64(count)));
    publish();
}

void NotificationMirrorService::clear()
{
    m_list = {};
    publish();
}

void NotificationMirrorService::remove(const MirroredNotification& entry)
{
    m_list.remove(entry.id);
    publish();
}

void NotificationMirrorService::activate(const MirroredNotification& entry, std::function<void(bool)> done)
{
    if (!done)
        done = [](bool) {};
    for (const Platform::RunningApplication& app : m_dependencies.running.applications()) {
        if (app.name != entry.appName)
            continue;
        done(!app.windows.isEmpty() && m_dependencies.frontmost.activate(app.windows.first()));
        return;
    }
    Platform::ApplicationCatalogue& catalogue = m_dependencies.catalogue;
    m_lookUps->run([&catalogue, name = entry.appName] { return NotificationApplications::entryNamed(catalogue, name); },
                   [&catalogue, done = std::move(done)](const std::optional<QString>& file) {
                       done(file && catalogue.launch(*file).ok());
                   });
}

void NotificationMirrorService::checkAgain()
{
    if (!m_isRunning)
        return;
    m_watcher->stop();
    m_watcher->start();
}

void NotificationMirrorService::publish()
{
    if (m_entries == m_list.entries)
        return;
    m_entries = m_list.entries;
    emit entriesChanged();
}

void NotificationMirrorService::setNeedsAccessibility(bool needs)
{
    if (m_needsAccessibility == needs)
        return;
    m_needsAccessibility = needs;
    emit stateChanged();
}

} // namespace Features::Notifications
