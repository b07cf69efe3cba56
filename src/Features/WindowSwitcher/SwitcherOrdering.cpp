#include "Features/WindowSwitcher/SwitcherOrdering.h"

#include <algorithm>

namespace Features::WindowSwitcher {

QList<SwitcherItem> SwitcherOrdering::items(const QList<SwitcherApp>& apps, const std::optional<WindowsByPid>& windows)
{
    QList<SwitcherItem> items;
    for (const SwitcherApp& app : apps) {
        QList<SwitcherWindow> own = windows ? windows->value(app.pid) : QList<SwitcherWindow>();
        std::stable_sort(own.begin(), own.end(), [](const SwitcherWindow& a, const SwitcherWindow& b) {
            if (a.isMinimized != b.isMinimized)
                return !a.isMinimized;
            return a.index < b.index;
        });
        if (own.isEmpty())
            items.append({app, std::nullopt});
        for (const SwitcherWindow& window : own)
            items.append({app, window});
    }
    return items;
}

} // namespace Features::WindowSwitcher
