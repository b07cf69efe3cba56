#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace Features::Notifications {

struct MirroredNotification;

// What the recent-notifications panel and the mirror's settings section say,
// worked out from the mirror's state.
class RecentNotificationsTexts {
public:
    enum class EmptyState { none, switchedOff, refused, nothingYet };

    static QString header(qsizetype entryCount);
    // First match wins: entries, off, refused, nothing yet.
    static EmptyState emptyState(qsizetype entryCount, bool isRunning, bool needsAccessibility);
    static QString emptyMessage(EmptyState state);
    // Title, subtitle and body, the absent and empty left out, one per line.
    static QString copyText(const MirroredNotification& entry);

    // How long ago, as the row shows it: "now", "5 min. ago", "2 hr. ago", "3 days ago".
    static QString age(qint64 seconds);
    static QString refusedWarning();
    static QString sectionFooter();
};

} // namespace Features::Notifications
