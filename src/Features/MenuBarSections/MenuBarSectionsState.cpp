#include "Features/MenuBarSections/MenuBarSectionsState.h"

#include <algorithm>

namespace Features::MenuBarSections {

using Visibility = MenuBarSectionsState::Visibility;

Visibility MenuBarSectionsState::afterClick(Visibility current, Click click)
{
    switch (click) {
    case Click::secondary: return Visibility::hidden;
    case Click::optionPrimary: return current == Visibility::everything ? Visibility::hidden : Visibility::everything;
    case Click::primary: return afterShortcut(current);
    }
    return Visibility::hidden;
}

Visibility MenuBarSectionsState::afterShortcut(Visibility current)
{
    return current == Visibility::hidden ? Visibility::shown : Visibility::hidden;
}

QString MenuBarSectionsState::toggleSymbol(Visibility visibility)
{
    return visibility == Visibility::hidden ? QStringLiteral("chevron.compact.left") : QStringLiteral("chevron.compact.right");
}

std::optional<double> MenuBarSectionsState::autoHideDelay(std::optional<double> stored)
{
    if (!stored)
        return 10;
    if (!(*stored > 0))
        return std::nullopt;
    return std::clamp(*stored, 3.0, 600.0);
}

bool MenuBarSectionsState::pointerIsInMenuBar(const QPointF& pointer, const QList<Screen>& screens)
{
    for (const Screen& screen : screens) {
        const QRectF& frame = screen.frame;
        const bool holds = pointer.x() >= frame.left() && pointer.x() < frame.right() && pointer.y() >= frame.top()
                           && pointer.y() < frame.bottom();
        if (!holds)
            continue;
        // Origin at the bottom left: "bottom()" of a QRectF is its largest y.
        return pointer.y() >= screen.visibleFrame.bottom() && frame.bottom() > screen.visibleFrame.bottom();
    }
    return false;
}

} // namespace Features::MenuBarSections
