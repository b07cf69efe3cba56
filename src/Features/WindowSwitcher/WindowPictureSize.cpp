#include "Features/WindowSwitcher/WindowPictureSize.h"

#include <algorithm>

namespace Features::WindowSwitcher {

std::optional<QSize> WindowPictureSize::of(const QSizeF& frame)
{
    if (frame.width() <= 1 || frame.height() <= 1)
        return std::nullopt;
    const double scale = std::min(400.0 / std::max(frame.width(), frame.height()), 2.0);
    return QSize(std::max(1, int(frame.width() * scale)), std::max(1, int(frame.height() * scale)));
}

} // namespace Features::WindowSwitcher
