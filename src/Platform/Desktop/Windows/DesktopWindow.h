#pragma once

#include <QRect>
#include <QString>

namespace Platform {

// One client window as the window manager lists it. `index` is its place
// among its process's windows, top first, skipped ones counted.
struct DesktopWindow {
    quint64 id = 0;
    qint32 pid = 0;
    int index = 0;
    QString title;
    bool isMinimised = false;
    QRect frame; // the frame the window manager draws, global pixels

    bool operator==(const DesktopWindow&) const = default;
};

} // namespace Platform
