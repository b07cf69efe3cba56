#pragma once

#include <QString>

namespace Platform {

// One notification as the person reads it. `body` is plain text; `key` names
// what it is about, so that a later one with the same key takes its place.
struct DesktopNotification {
    QString title;
    QString body;
    QString key;
};

} // namespace Platform
