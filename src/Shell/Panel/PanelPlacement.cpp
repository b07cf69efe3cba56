#include "Shell/Panel/PanelPlacement.h"

#include <algorithm>

namespace Shell {

namespace {

// A point anchor is an empty rectangle; it still lies on the screen it is in.
bool anchorTouches(const QRect& anchor, const QRect& frame)
{
    return anchor.isEmpty() ? frame.contains(anchor.topLeft()) : frame.intersects(anchor);
}

} // namespace

std::optional<PanelPlacement::Screen> PanelPlacement::screenFor(const QRect& anchor, const QList<Screen>& screens,
                                                                 std::optional<qsizetype> primary)
{
    for (const Screen& candidate : screens) {
        if (anchorTouches(anchor, candidate.frame))
            return candidate;
    }
    if (primary && *primary >= 0 && *primary < screens.size())
        return screens[*primary];
    return std::nullopt;
}

QRect PanelPlacement::room(const QRect& anchor, const Screen& screen)
{
    const QRect& usable = screen.available;
    if (anchor.isEmpty() || !anchor.intersects(screen.frame))
        return usable;
    QRect room = usable;
    if (anchor.center().y() < screen.frame.center().y())
        room.setTop(std::max(usable.top(), anchor.y() + anchor.height()));
    else
        room.setBottom(std::min(usable.bottom(), anchor.y() - 1));
    return room;
}

std::optional<QPoint> PanelPlacement::origin(const QRect& anchor, const QSize& panel, const QList<Screen>& screens,
                                             std::optional<qsizetype> primary)
{
    const std::optional<Screen> screen = screenFor(anchor, screens, primary);
    if (!screen)
        return std::nullopt;

    const QRect usable = room(anchor, *screen);
    const int usableRight = usable.x() + usable.width();
    const int usableBottom = usable.y() + usable.height();
    const int anchorBottom = anchor.y() + anchor.height();
    int x = anchor.x() + anchor.width() / 2 - panel.width() / 2;
    x = std::min(x, usableRight - panel.width() - inset);
    x = std::max(x, usable.x() + inset);
    int y = std::max(usable.y(), anchorBottom) + gap;
    y = std::min(y, usableBottom - panel.height() - inset);
    y = std::max(y, usable.y() + gap);
    return QPoint(x, y);
}

} // namespace Shell
