#pragma once

#include <QList>
#include <QRectF>

namespace Platform {
class WindowSystem;
struct StackedWindow;
} // namespace Platform

namespace Core {

// Whether a process covers a screen right now: its frontmost ordinary window
// meeting that screen fills it to within a pixel. A borderless window counts
// as much as one the window manager made full screen; a window on another
// desktop does not count. Stateless.
class FullScreenJudge {
public:
    // One window, top first in a list: its process, its layer (0 ordinary,
    // 3 kept above, 25 docks, desktops and notifications, which are skipped)
    // and its frame in root pixels, y down.
    struct WindowInfo {
        qint32 ownerPID = 0;
        int layer = 0;
        QRectF bounds;

        bool operator==(const WindowInfo&) const = default;
    };

    static int layerOf(const Platform::StackedWindow& window);
    // The current desktop's shown windows, top first; empty when the window
    // manager lists none.
    static QList<WindowInfo> onScreenWindows(Platform::WindowSystem& windows);
    // `screen` in the same root pixels as the windows.
    static bool coversScreen(const QList<WindowInfo>& windows, qint32 frontPID, const QRectF& screen);
};

} // namespace Core
