#pragma once

#include "Features/Notifications/MirroredNotification.h"
#include "Features/Notifications/ParsedBanner.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace Features::Notifications {

// The newest banners, newest first, without the same banner twice: a keyed
// banner is recorded once for as long as its key is remembered, a keyless
// one not again within 10 s with the same app name, title and body.
struct RecentNotifications {
    static constexpr qsizetype entryLimit = 50;
    static constexpr qsizetype seenKeyLimit = 200;
    static constexpr qint64 keylessRepeatSeconds = 10;

    QList<MirroredNotification> entries;
    // Oldest first.
    QStringList seenKeys;

    bool operator==(const RecentNotifications&) const = default;

    // How many of the banners went in.
    int record(const QList<ParsedBanner>& banners, const QDateTime& at,
               const std::function<QUuid()>& makeID = [] { return QUuid::createUuid(); });
    // Remembers the banners' keys without recording them.
    void markSeen(const QList<ParsedBanner>& banners);
    void remove(const QUuid& id);

private:
    bool isDuplicate(const ParsedBanner& banner, const QDateTime& at) const;
};

} // namespace Features::Notifications
