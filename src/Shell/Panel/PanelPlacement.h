#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace Shell {

// Where the panel hangs: centred under its anchor (the status item, or the
// pointer where the tray tells no position), 2 under it or under the top of
// the usable area, and at least 8 inside the usable area's left, right and
// bottom edges, so that a panel growing taller moves its top up, though
// never above the usable area (the desktop's tray strip), which the panel's
// content is kept short enough for. Screen coordinates, y downwards.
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
    // The tallest panel that fits a usable area of that height.
    static int tallestPanel(int usableHeight) { return usableHeight - gap - inset; }
};

} // namespace Shell
