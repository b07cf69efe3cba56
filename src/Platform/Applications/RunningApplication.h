#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Platform {

// One running application as the desktop shows it: a process that owns
// windows in the window manager's client list.
struct RunningApplication {
    // The desktop-file id AppIdentity gives it; none when nothing names it.
    std::optional<QString> identifier;
    // Its name as the person knows it; none when nothing names it.
    std::optional<QString> name;
    qint32 pid = 0;
    // Its desktop entry, when one is installed under that id.
    std::optional<QString> entryFile;
    // The windows a person works in (no panels, docks, desktops or windows
    // kept off the task bar), in the desktop's order.
    QList<quint64> windows;
    // False for a process whose only windows are panels, docks, the desktop
    // or kept off the task bar: it is part of the desktop, not an app.
    bool isRegular = false;
    // The entry's Icon= (a theme's icon name or an image's path), and the
    // picture its first window gives itself (_NET_WM_ICON); each may be none.
    QString icon{};
    QImage windowIcon{};

    bool operator==(const RunningApplication&) const = default;
};

} // namespace Platform
