#pragma once

#include <QSize>
#include <QSizeF>

#include <optional>

namespace Features::WindowSwitcher {

// The size a window's picture is taken at: 400 pixels on its longer side, at
// most twice the window's own size; none for a window a point wide or high.
class WindowPictureSize {
public:
    static std::optional<QSize> of(const QSizeF& frame);
};

} // namespace Features::WindowSwitcher
