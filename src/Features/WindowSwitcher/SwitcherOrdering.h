#pragma once

#include "Features/WindowSwitcher/SwitcherItem.h"

#include <QHash>
#include <QList>

#include <optional>

namespace Features::WindowSwitcher {

// Builds the switcher's list: per application in the given order, one item
// per window (unminimised first, then by index), or one application item.
class SwitcherOrdering {
public:
    using WindowsByPid = QHash<qint32, QList<SwitcherWindow>>;

    static QList<SwitcherItem> items(const QList<SwitcherApp>& apps, const std::optional<WindowsByPid>& windows);
};

} // namespace Features::WindowSwitcher
