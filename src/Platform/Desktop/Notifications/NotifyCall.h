#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace Platform {

// One desktop notification as a program asked the desktop's notification
// server to show it (an org.freedesktop.Notifications Notify call), as raw
// as it came: the body may hold the servers' markup. Hints and images are
// not kept, save the name of the sender's desktop entry.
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

    bool operator==(const NotifyCall&) const = default;
};

} // namespace Platform
