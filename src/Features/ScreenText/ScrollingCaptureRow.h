#pragma once

#include "Shell/Palette/Action.h"

#include <functional>

namespace Features::ScreenText {

// "Scrolling screenshot" in the palette: pick an area, then scroll it.
class ScrollingCaptureRow {
public:
    static Shell::Action row(std::function<void()> begin);
};

} // namespace Features::ScreenText
