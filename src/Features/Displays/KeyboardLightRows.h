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
    // Without a light known, the rows say why: the service that did not
    // answer, else that there is none.
    static QList<Shell::Action> rows(bool available, std::function<void(bool up)> step,
                                     const std::optional<QString>& unanswered = std::nullopt);
    // One sixteenth up or down from the level read afresh; nothing without a light.
    static void step(KeyboardBacklightService& light, bool up);
};

} // namespace Features::Displays
