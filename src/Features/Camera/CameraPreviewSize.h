#pragma once

#include "Core/Settings/EnumNames.h"

#include <array>

namespace Features::Camera {

// The preview's three widths, in the menu's order.
enum class CameraPreviewSize { small, medium, large };

} // namespace Features::Camera

template <> struct Core::EnumNames<Features::Camera::CameraPreviewSize> {
    static constexpr std::array names{"small", "medium", "large"};
};
