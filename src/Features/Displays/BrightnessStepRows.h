#pragma once

#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>

namespace Features::Displays {

// The palette's two rows that step the brightness of the display under the
// pointer, as the brightness shortcuts do.
class BrightnessStepRows {
public:
    static QList<Shell::Action> rows(const std::function<void(bool up)>& step);
};

} // namespace Features::Displays
