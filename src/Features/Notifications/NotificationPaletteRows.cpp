#include "Features/Notifications/NotificationPaletteRows.h"

#include "Features/Notifications/NotificationMarkup.h"

namespace Features::Notifications {

QList<Shell::Action> NotificationPaletteRows::rows(bool mirroring, const QList<MirroredNotification>& entries,
                                                   const Runs& runs)
{
    QList<Shell::Action> rows;
    rows.reserve(entries.size() + 1);
    rows.append(Shell::Action({
        .id = QStringLiteral("notifications.recent"),
        .title = QStringLiteral("Show Recent Notifications"),
        .symbol = QStringLiteral("bell.badge"),
        .group = QStringLiteral("Tools"),
        .run = [show = runs.showRecent] {
            if (show)
                show();
        },
        .subtitle = mirroring ? QStringLiteral("Banners seen since Tessary started, in memory only")
                              : QStringLiteral("Switched off; the list says how to turn it on"),
        .keywords = {"notifications", "banners", "notification center", "missed", "history"},
    }));
    for (const MirroredNotification& entry : entries)
        rows.append(entryRow(entry, runs));
    return rows;
}

Shell::Action NotificationPaletteRows::entryRow(const MirroredNotification& entry, const Runs& runs)
{
    const QString body = NotificationMarkup::capped(entry.body, searchLimit);
    QStringList keywords{entry.appName};
    // The notification's own subtitle is not in the row's, so it is searched
    // as a keyword; the body is searched through the row's subtitle.
    if (entry.subtitle && !entry.subtitle->isEmpty())
        keywords.append(NotificationMarkup::capped(*entry.subtitle, searchLimit));
    return Shell::Action({
        .id = QStringLiteral("notifications.entry.") + entry.id.toString(QUuid::WithoutBraces).toUpper(),
        .title = entry.title,
        .symbol = QStringLiteral("bell"),
        .group = QStringLiteral("Notifications"),
        .run = [activate = runs.activate, entry] {
            if (activate)
                activate(entry);
        },
        .subtitle = body.isEmpty() ? entry.appName : entry.appName + QStringLiteral(": ") + body,
        .keywords = keywords,
        .isSearchOnly = true,
        .remembers = false,
        .scoreOffset = -150,
        .matchesScatteredLetters = false,
    });
}

} // namespace Features::Notifications
