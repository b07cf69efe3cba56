#include "Features/Notifications/NotificationPaletteRows.h"

#include "Base/Text/CappedText.h"
#include "Shell/Palette/PaletteWeights.h"

#include <algorithm>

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
    // The banner's subtitle and body, joined by a space, give at most
    // `searchLimit` characters: the subtitle is searched as a keyword (it is
    // not in the row's subtitle), the body through the row's subtitle.
    QStringList keywords{entry.appName};
    qsizetype bodyLimit = searchLimit;
    if (entry.subtitle && !entry.subtitle->isEmpty()) {
        const QString subtitle = Base::cappedText(*entry.subtitle, searchLimit);
        keywords.append(subtitle);
        bodyLimit = std::max<qsizetype>(0, searchLimit - subtitle.size() - 1);
    }
    const QString body = Base::cappedText(entry.body, bodyLimit);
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
        .scoreOffset = Shell::PaletteWeights::notification,
        .matchesScatteredLetters = false,
    });
}

} // namespace Features::Notifications
