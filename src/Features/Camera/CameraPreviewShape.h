#pragma once

#include "Core/Settings/EnumNames.h"

#include <array>

namespace Features::Camera {

// A circle (1 : 1) or a rounded rectangle (4 : 3), in the menu's order.
enum class CameraPreviewShape { circle, rounded };

} // namespace Features::Camera

template <> struct Core::EnumNames<Features::Camera::CameraPreviewShape> {
    static constexpr std::array names{"circle", "rounded"};
};
