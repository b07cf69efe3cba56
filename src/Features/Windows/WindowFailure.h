#pragma once

namespace Features::Windows {

// Why a window could not be placed.
enum class WindowFailure {
    accessibilityDenied, // no window manager that follows the desktop conventions
    noFocusedWindow,
    windowRefused,
    onlyOneDisplay,
};

} // namespace Features::Windows
