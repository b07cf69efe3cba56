#pragma once

#include "Features/Notifications/NotificationPicture.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace Features::Notifications {

// One kept banner, in memory only.
struct MirroredNotification {
    QUuid id;
    QDateTime date; // when it was recorded
    QString appName;
    QString title;
    std::optional<QString> subtitle;
    QString body;
    std::optional<QString> key;
    // The sender's desktop-file id, for its icon, when the banner named it.
    std::optional<QString> desktopEntry = {};
    // The picture the banner came with, shown before its app's icon.
    NotificationPicture picture = {};

    bool operator==(const MirroredNotification&) const = default;
};

} // namespace Features::Notifications
