#pragma once

#include <QRect>

#include <optional>

namespace UI {

// The screen overlays open on: the one under the pointer, else the main one.
class PointerScreen {
public:
    // Its usable area; nothing when there is no screen at all.
    static std::optional<QRect> usableArea();
};

} // namespace UI
