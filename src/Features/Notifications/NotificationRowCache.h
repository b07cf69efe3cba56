#pragma once

#include "Features/Notifications/NotificationPaletteRows.h"

#include <QHash>

namespace Features::Notifications {

// The notification rows of the last opening, kept by notification: a row's
// search texts are worked out once, when its notification first shows, not
// again at every opening while it stays unchanged. Rows of notifications
// that left the mirror are dropped at the next opening.
class NotificationRowCache {
public:
    QList<Shell::Action> rows(bool mirroring, const QList<MirroredNotification>& entries,
                              const NotificationPaletteRows::Runs& runs);

private:
    struct Kept {
        MirroredNotification entry;
        Shell::Action row;
    };
    QHash<QUuid, Kept> m_kept;
};

} // namespace Features::Notifications
