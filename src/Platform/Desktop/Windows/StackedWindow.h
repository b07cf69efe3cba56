#pragma once

#include <QRect>
#include <QtGlobal>

namespace Platform {

// One client window on the current desktop as the window manager stacks
// it: its process, its frame with decorations in root pixels (y down), what
// kind of window its type says it is, and whether it is kept above others.
struct StackedWindow {
    enum class Kind { normal, dialog, utility, untyped, dock, desktop, notification, other };

    qint32 pid = 0;
    QRect frame;
    Kind kind = Kind::untyped;
    bool above = false;

    bool operator==(const StackedWindow&) const = default;
};

} // namespace Platform
