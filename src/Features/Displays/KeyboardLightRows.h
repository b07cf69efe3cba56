#pragma once

#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>
#include <optional>

namespace Features::Displays {

class KeyboardBacklightService;

// The keyboard light one step up or down from the palette, in the sixteen
// steps of the keyboard's own keys: a level between steps snaps to the
// nearest first.
class KeyboardLightRows {
public:
    static QList<Shell::Action> rows(bool available, std::function<void(bool up)> step);
    // The level one step on; no level reads as off.
    static float nextLevel(std::optional<float> level, bool up);
    // Refreshes the service, then sets the next level; nothing without a light.
    static void step(KeyboardBacklightService& light, bool up);
};

} // namespace Features::Displays
