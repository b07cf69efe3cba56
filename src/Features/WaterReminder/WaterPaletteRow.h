#pragma once

#include "Shell/Palette/Action.h"

#include <functional>

namespace Features::WaterReminder {

// "Show the water reminder now": the reminder played once as a preview,
// whatever the schedule says, with the reminder's wiring installed first
// when launch has not installed it yet.
class WaterPaletteRow {
public:
    static Shell::Action row(std::function<void()> installOnce, std::function<void()> playPreview);
};

} // namespace Features::WaterReminder
