#include "Features/Notifications/RecentNotificationsTexts.h"

#include "Features/Notifications/MirroredNotification.h"

#include <QStringList>

namespace Features::Notifications {

QString RecentNotificationsTexts::header(qsizetype entryCount)
{
    const QString title = QStringLiteral("Recent Notifications");
    return entryCount == 0 ? title : title + QStringLiteral(", ") + QString::number(entryCount);
}

RecentNotificationsTexts::EmptyState RecentNotificationsTexts::emptyState(qsizetype entryCount, bool isRunning,
                                                                          bool needsAccessibility)
{
    if (entryCount > 0)
        return EmptyState::none;
    if (!isRunning)
        return EmptyState::switchedOff;
    if (needsAccessibility)
        return EmptyState::refused;
    return EmptyState::nothingYet;
}

QString RecentNotificationsTexts::emptyMessage(EmptyState state)
{
    switch (state) {
    case EmptyState::none:
        return {};
    case EmptyState::switchedOff:
        return QStringLiteral("Switched off. Tessary can keep the banners that appear from now on, in memory only.");
    case EmptyState::refused:
        return refusedWarning();
    case EmptyState::nothingYet:
        return QStringLiteral(
            "Nothing yet. Banners that appear from now on are listed here, kept in memory and gone when Tessary quits.");
    }
    return {};
}

QString RecentNotificationsTexts::copyText(const MirroredNotification& entry)
{
    QStringList parts;
    for (const std::optional<QString>& part : {std::optional(entry.title), entry.subtitle, std::optional(entry.body)}) {
        if (part && !part->isEmpty())
            parts.append(*part);
    }
    return parts.join(QLatin1Char('\n'));
}

QString RecentNotificationsTexts::age(qint64 seconds)
{
    if (seconds < 60)
        return QStringLiteral("now");
    if (seconds < 3600)
        return QString::number(seconds / 60) + QStringLiteral(" min. ago");
    if (seconds < 86400)
        return QString::number(seconds / 3600) + QStringLiteral(" hr. ago");
    const qint64 days = seconds / 86400;
    return QString::number(days) + (days == 1 ? QStringLiteral(" day ago") : QStringLiteral(" days ago"));
}

QString RecentNotificationsTexts::refusedWarning()
{
    return QStringLiteral("This session's message bus does not let Tessary watch notifications.");
}

QString RecentNotificationsTexts::sectionFooter()
{
    return QStringLiteral(
        "Reads each banner as it is sent, on the session's message bus, and keeps the last 50 in memory only: never "
        "written to disk, never in a settings file or a problem report, and gone when Tessary quits or this is "
        "switched off. Banners are left exactly as the desktop shows them. Find the list in the Command Palette or "
        "the menu.");
}

} // namespace Features::Notifications
