#pragma once

#include "Features/Notifications/MirroredNotification.h"
#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>

namespace Features::Notifications {

// The palette's notification rows: the list of recent notifications, then
// one search-only row per mirrored notification that brings its app to the
// front. A notification's texts are another program's: the rows carry them
// as plain text (the mirror took the markup out), and at most
// `searchLimit` characters of its subtitle and body together are shown and
// searched, however long the banner was.
class NotificationPaletteRows {
public:
    static constexpr qsizetype searchLimit = 2000;

    struct Runs {
        std::function<void()> showRecent = {};
        std::function<void(const MirroredNotification&)> activate = {};
    };

    static QList<Shell::Action> rows(bool mirroring, const QList<MirroredNotification>& entries, const Runs& runs);
    static Shell::Action entryRow(const MirroredNotification& entry, const Runs& runs);
};

} // namespace Features::Notifications
