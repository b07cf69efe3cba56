#include "Features/Uninstaller/TrashLeftoverCoordinator.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Features/Uninstaller/AppRemovalWatcher.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace Features::Uninstaller {

TrashLeftoverCoordinator::TrashLeftoverCoordinator(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_queue(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.trashleftovers")))
{
}

TrashLeftoverCoordinator::~TrashLeftoverCoordinator()
{
    stop();
}

void TrashLeftoverCoordinator::start()
{
    if (m_watcher)
        return;
    auto tracker = std::make_shared<AppRemovalTracker>(m_dependencies.trashFiles, m_dependencies.folders, m_dependencies.identify);
    m_watcher = std::make_unique<AppRemovalWatcher>(tracker, m_dependencies.delay);
    m_watcher->onRemoved = [this](const RemovedApp& app) { removed(app); };
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    connect(m_watcher.get(), &AppRemovalWatcher::started, this, [watcher = m_watcher.get(), timer] {
        Base::Log::uninstaller().notice("Watching for apps thrown away, Trash readable: {}, ready in {} ms",
            Base::pub(watcher->canReadTrash()), Base::pub(timer->elapsed()));
    });
    m_watcher->start();
}

void TrashLeftoverCoordinator::stop()
{
    if (m_watcher)
        m_watcher->stop();
    m_watcher.reset();
    ++m_generation;
}

bool TrashLeftoverCoordinator::canReadTrash() const
{
    if (m_watcher)
        return m_watcher->canReadTrash();
    return AppRemovalTracker::namesIn(m_dependencies.trashFiles, QStringLiteral(".AppImage")).has_value();
}

InstalledApp TrashLeftoverCoordinator::appOf(const RemovedApp& removed)
{
    InstalledApp app;
    app.desktopID = removed.desktopID;
    app.name = removed.name;
    app.path = removed.path;
    const bool isAppImage = removed.path.endsWith(QStringLiteral(".AppImage"));
    app.owner = isAppImage ? AppOwner::appImage : AppOwner::ownEntry;
    if (isAppImage)
        app.program = QFileInfo(removed.path).fileName();
    return app;
}

std::optional<TrashLeftoverCoordinator::Offer> TrashLeftoverCoordinator::offerOf(const InstalledApp& app, const QList<AppLeftover>& items)
{
    Offer offer{app, 0, 0};
    for (const AppLeftover& item : items) {
        // The app itself is in the Trash already, or gone.
        if (item.kind == AppLeftover::Kind::application)
            continue;
        ++offer.count;
        offer.bytes += std::max<qint64>(item.bytes.value_or(0), 0);
    }
    if (offer.count == 0)
        return std::nullopt;
    return offer;
}

void TrashLeftoverCoordinator::removed(const RemovedApp& removed)
{
    const InstalledApp app = appOf(removed);
    const quint64 generation = ++m_generation;
    m_queue->run(
        [hasOtherCopy = m_dependencies.hasOtherCopy, scan = m_dependencies.scanAndMeasure, app]() -> std::optional<Offer> {
            // Moved, renamed, updated or installed twice: nothing was left.
            if (hasOtherCopy && hasOtherCopy(app.desktopID))
                return std::nullopt;
            return offerOf(app, scan ? scan(app) : QList<AppLeftover>{});
        },
        [this, generation](std::optional<Offer> offer) {
            if (generation != m_generation || !offer || !m_dependencies.offer)
                return;
            m_dependencies.offer(*offer, [this, app = offer->app] {
                if (m_dependencies.review)
                    m_dependencies.review(app);
            });
        });
}

} // namespace Features::Uninstaller
