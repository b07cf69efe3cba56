#include "Features/Palette/Engine/PalettePlacement.h"

#include <cmath>

namespace Features::Palette {

std::optional<QPoint> PalettePlacement::origin(const QList<Screen>& screens, QPoint pointer, QSize window)
{
    if (screens.isEmpty())
        return std::nullopt;
    const Screen* chosen = &screens.first();
    for (const Screen& screen : screens) {
        if (screen.geometry.contains(pointer)) {
            chosen = &screen;
            break;
        }
    }
    const QRect& free = chosen->available;
    const double centreX = free.x() + free.width() / 2.0;
    const double centreY = free.y() + free.height() / 2.0;
    return QPoint(int(std::lround(centreX - window.width() / 2.0)),
                  int(std::lround(centreY - window.height() / 2.0 - 0.16 * free.height())));
}

} // namespace Features::Palette
