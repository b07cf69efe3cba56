#pragma once

#include <QRect>

#include <optional>

namespace UI {

// The screens as the overlays choose among them: the one holding the
// pointer, else the primary one. GUI thread only.
class OverlayScreens {
public:
    // That screen's area less panels and docks; nothing without a screen.
    static std::optional<QRect> availableAreaAtPointer();
    // That screen's whole frame; nothing without a screen.
    static std::optional<QRect> frameAtPointer();
};

} // namespace UI
