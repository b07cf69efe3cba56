#pragma once

#include "Shell/Palette/Action.h"

#include <functional>

namespace Features::Camera {

// The camera preview's row, titled by whether the preview shows as the
// palette opens; running it decides again from what shows then.
class CameraPaletteRow {
public:
    struct Preview {
        std::function<bool()> isShown = {};
        std::function<void()> show = {};
        std::function<void()> close = {};
    };

    static Shell::Action row(const Preview& preview);
};

} // namespace Features::Camera
