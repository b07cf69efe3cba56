#include "Features/Uninstaller/AppCleanupItems.h"

#include "Features/Uninstaller/UninstallSummary.h"

namespace Features::Uninstaller {

Core::ReclaimableSafety AppCleanupItems::safety(AppLeftover::Kind kind)
{
    switch (kind) {
    case AppLeftover::Kind::application:
    case AppLeftover::Kind::menuEntry:
    case AppLeftover::Kind::icon:
        return Core::ReclaimableSafety::redownloads;
    case AppLeftover::Kind::cache:
    case AppLeftover::Kind::savedState:
    case AppLeftover::Kind::logs:
        return Core::ReclaimableSafety::regenerates;
    default:
        return Core::ReclaimableSafety::losesState;
    }
}

QList<Storage::StagedItem> AppCleanupItems::cacheItems(const AppFootprint& footprint)
{
    QList<Storage::StagedItem> items;
    for (const AppLeftover& cache : footprint.cacheLeftovers()) {
        items.append({cache.path, QStringLiteral("App cache"), cache.bytes, safety(cache.kind), AppLeftover::explanation(cache.kind),
            QStringLiteral("App caches")});
    }
    return items;
}

Core::DiskActivityEvent AppCleanupItems::uninstallEvent(const QList<AppLeftover>& trashed, const QDateTime& now, const QUuid& id)
{
    qint64 bytes = 0;
    for (const AppLeftover& item : trashed)
        bytes += std::max<qint64>(0, item.bytes.value_or(0));
    return {id, now, Core::DiskActivityEvent::Kind::uninstall, bytes, trashed.size(), UninstallSummary::text(trashed), std::nullopt};
}

} // namespace Features::Uninstaller
