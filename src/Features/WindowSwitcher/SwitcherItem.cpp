#include "Features/WindowSwitcher/SwitcherItem.h"

#include <QStringList>

namespace Features::WindowSwitcher {

QString SwitcherItem::accessibilityLabel() const
{
    QStringList parts{app.name};
    if (window) {
        if (!window->title.isEmpty() && window->title != app.name)
            parts.append(window->title);
        if (window->isMinimized)
            parts.append(QStringLiteral("minimised"));
    }
    if (app.isHidden)
        parts.append(QStringLiteral("hidden"));
    return parts.join(QStringLiteral(", "));
}

} // namespace Features::WindowSwitcher
