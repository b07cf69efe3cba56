#pragma once

#include "Shell/Controls/Control.h"

#include <functional>

namespace Core {
class Defaults;
}

namespace Features::Palette {

// The palette's own switch in the System group of the controls. Unlike
// other shortcut switches it switches both ways: on removes the stored
// value, so the palette chooses its shortcut again as it registers; off
// stores none, which stays none.
class PaletteControl {
public:
    struct Shortcut {
        std::function<bool()> isRegistered;
        std::function<void()> registerAgain;
    };

    static Shell::Control make(Core::Defaults& defaults, Shortcut shortcut);
};

} // namespace Features::Palette
