#include "Features/Notifications/NotificationRowCache.h"

namespace Features::Notifications {

QList<Shell::Action> NotificationRowCache::rows(bool mirroring, const QList<MirroredNotification>& entries,
                                                const NotificationPaletteRows::Runs& runs)
{
    QList<Shell::Action> rows = NotificationPaletteRows::rows(mirroring, {}, runs);
    rows.reserve(entries.size() + 1);
    QHash<QUuid, Kept> kept;
    kept.reserve(entries.size());
    for (const MirroredNotification& entry : entries) {
        const auto found = m_kept.constFind(entry.id);
        if (found != m_kept.cend() && found->entry == entry) {
            rows.append(found->row);
            kept.insert(entry.id, *found);
            continue;
        }
        Shell::Action row = NotificationPaletteRows::entryRow(entry, runs);
        rows.append(row);
        kept.insert(entry.id, {entry, std::move(row)});
    }
    m_kept = std::move(kept);
    return rows;
}

} // namespace Features::Notifications
