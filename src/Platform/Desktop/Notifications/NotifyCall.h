#pragma once

#include "Platform/Desktop/Notifications/NotificationImageData.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace Platform {

// One desktop notification as a program asked the desktop's notification
// server to show it (an org.freedesktop.Notifications Notify call), as raw
// as it came: the body may hold the servers' markup. Of the hints only the
// sender's desktop entry and its picture are kept.
struct NotifyCall {
    // The sender's unique name on the bus (":1.42").
    QString sender;
    QString appName;
    // Not 0 when the call updates a notification the server already shows.
    quint32 replacesId = 0;
    QString summary;
    QString body;
    // The "desktop-entry" hint: the sender's desktop-file id, without ".desktop".
    std::optional<QString> desktopEntry;
    // The app_icon argument: a theme icon's name, a file's path or a file:
    // address; empty for none.
    QString appIcon = {};
    // The "image-path" hint (the older "image_path"), read as app_icon is.
    std::optional<QString> imagePath = {};
    // The "image-data" hint (the older "image_data" and "icon_data").
    std::optional<NotificationImageData> imageData = {};

    bool operator==(const NotifyCall&) const = default;
};

} // namespace Platform
