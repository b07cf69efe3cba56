#pragma once

#include "Shell/Palette/Action.h"

#include <functional>

namespace Features::WhatsNew {

// "What's new in Tessary" in the palette: every release note up to the
// running build.
class WhatsNewPaletteRow {
public:
    static Shell::Action row(std::function<void()> showCurrent);
};

} // namespace Features::WhatsNew
