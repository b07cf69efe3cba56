#pragma once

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

    bool operator==(const MirroredNotification&) const = default;
};

} // namespace Features::Notifications
