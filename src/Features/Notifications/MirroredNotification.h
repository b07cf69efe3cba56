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

    bool operator==(const MirroredNotification&) const = default;
};

} // namespace Features::Notifications
