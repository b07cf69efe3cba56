#pragma once

#include "Features/Notifications/NotificationPicture.h"

#include <QString>

#include <optional>
#include <vector>

namespace Features::Notifications {

// A value copy of one element of a notification's outline and everything
// below it: each desktop notification arrives as such a node, so the banner
// rules read it whatever produced it.
struct AXNodeSnapshot {
    QString role = QStringLiteral("?");
    std::optional<QString> subrole;
    std::optional<QString> identifier;
    std::optional<QString> title;
    std::optional<QString> value;
    std::optional<QString> description;
    std::vector<AXNodeSnapshot> children;
    // The sender's desktop-file id, where its banner came with one (the
    // desktop-entry hint); never part of the outline's shape.
    std::optional<QString> desktopEntry = {};
    // The picture its banner came with; likewise never part of the shape.
    NotificationPicture picture = {};

    bool operator==(const AXNodeSnapshot&) const = default;

    // The outline for a log line: roles, subroles and short identifiers
    // only, never a title, value or description. Children follow while
    // `depth` is below `limit`.
    QString shape(int depth, int limit) const;
    // This node and every node below it.
    int nodeCount() const;
};

} // namespace Features::Notifications
