#include "Features/Notifications/RecentNotifications.h"

namespace Features::Notifications {

bool RecentNotifications::isDuplicate(const ParsedBanner& banner, const QDateTime& at) const
{
    if (banner.key)
        return seenKeys.contains(*banner.key);
    for (const MirroredNotification& entry : entries) {
        if (entry.appName == banner.appName && entry.title == banner.title && entry.body == banner.body
            && entry.date.msecsTo(at) < keylessRepeatSeconds * 1000)
            return true;
    }
    return false;
}

int RecentNotifications::record(const QList<ParsedBanner>& banners, const QDateTime& at,
                                const std::function<QUuid()>& makeID)
{
    int count = 0;
    for (const ParsedBanner& banner : banners) {
        if (isDuplicate(banner, at))
            continue;
        entries.prepend(
            {makeID(), at, banner.appName, banner.title, banner.subtitle, banner.body, banner.key, banner.desktopEntry,
             banner.picture});
        if (banner.key)
            seenKeys.append(*banner.key);
        ++count;
    }
    if (entries.size() > entryLimit)
        entries.resize(entryLimit);
    if (seenKeys.size() > seenKeyLimit)
        seenKeys.remove(0, seenKeys.size() - seenKeyLimit);
    return count;
}

void RecentNotifications::markSeen(const QList<ParsedBanner>& banners)
{
    for (const ParsedBanner& banner : banners) {
        if (banner.key && !seenKeys.contains(*banner.key))
            seenKeys.append(*banner.key);
    }
}

void RecentNotifications::remove(const QUuid& id)
{
    entries.removeIf([&id](const MirroredNotification& entry) { return entry.id == id; });
}

} // namespace Features::Notifications
