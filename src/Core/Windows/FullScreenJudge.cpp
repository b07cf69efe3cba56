#include "Core/Windows/FullScreenJudge.h"

#include "Platform/Desktop/Windows/StackedWindow.h"
#include "Platform/Desktop/Windows/WindowSystem.h"

namespace Core {

int FullScreenJudge::layerOf(const Platform::StackedWindow& window)
{
    using Kind = Platform::StackedWindow::Kind;
    switch (window.kind) {
    case Kind::normal:
    case Kind::dialog:
    case Kind::utility:
    case Kind::untyped:
        return window.above ? 3 : 0;
    case Kind::dock:
    case Kind::desktop:
    case Kind::notification:
    case Kind::other:
        break;
    }
    return 25;
}

QList<FullScreenJudge::WindowInfo> FullScreenJudge::onScreenWindows(Platform::WindowSystem& windows)
{
    QList<WindowInfo> infos;
    for (const Platform::StackedWindow& window : windows.stackedWindows())
        infos.append({window.pid, layerOf(window), QRectF(window.frame)});
    return infos;
}

bool FullScreenJudge::coversScreen(const QList<WindowInfo>& windows, qint32 frontPID, const QRectF& screen)
{
    for (const WindowInfo& window : windows) {
        if (window.ownerPID != frontPID || window.layer < 0 || window.layer > 24)
            continue;
        // Touching edges and empty rectangles do not meet.
        if (!window.bounds.intersects(screen))
            continue;
        const QRectF grown = window.bounds.adjusted(-1, -1, 1, 1);
        return grown.left() <= screen.left() && grown.top() <= screen.top() && screen.right() <= grown.right()
               && screen.bottom() <= grown.bottom();
    }
    return false;
}

} // namespace Core
