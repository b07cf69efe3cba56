#pragma once

#include "Features/Notifications/NotificationPicture.h"

#include <QString>

#include <optional>

namespace Features::Notifications {

// One recognised banner.
struct ParsedBanner {
    // Its identity for telling a banner seen before; none for a banner that
    // can only be told by its texts.
    std::optional<QString> key;
    QString appName; // never empty
    QString title;   // never empty
    std::optional<QString> subtitle; // never empty when present
    QString body;
    // The sender's desktop-file id, when the banner named it.
    std::optional<QString> desktopEntry = {};
    NotificationPicture picture = {};

    bool operator==(const ParsedBanner&) const = default;
};

} // namespace Features::Notifications
