#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace Shell {

// Where the panel hangs: centred under its anchor (the status item, or the
// pointer where the tray tells no position), 2 under it or under the top of
// its room, and at least 8 inside the room's left, right and bottom edges,
// so that a panel growing taller moves its top up, though never above the
// room, which the panel's content is kept short enough for. The room is the
// usable area less the status item's band: a tray that reserves no strip
// leaves the whole screen usable, its icon included. Screen coordinates, y
// downwards.
class PanelPlacement {
public:
    struct Screen {
        QRect frame;
        // The frame less the desktop's own panels.
        QRect available;
    };

    static constexpr int gap = 2;
    static constexpr int inset = 8;

    // The panel's top-left corner, on the first screen the anchor touches,
    // else the primary screen; none with no screen at all.
    static std::optional<QPoint> origin(const QRect& anchor, const QSize& panel, const QList<Screen>& screens,
                                        std::optional<qsizetype> primary);
    // The screen the panel of that anchor goes to.
    static std::optional<Screen> screenFor(const QRect& anchor, const QList<Screen>& screens,
                                           std::optional<qsizetype> primary);
    // The usable area of `screen` less the rows the anchor spans, on the side
    // of the screen it lies in; all of it for a point anchor.
    static QRect room(const QRect& anchor, const Screen& screen);
    // The tallest panel that fits a room of that height.
    static int tallestPanel(int usableHeight) { return usableHeight - gap - inset; }
};

} // namespace Shell
