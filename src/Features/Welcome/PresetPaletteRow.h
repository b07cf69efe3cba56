#pragma once

#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>

namespace Shell {
struct SetupPreset;
}

namespace Features::Welcome {

// "Choose a preset" in the palette, naming every preset; it opens the
// Sections pane, where the presets are applied.
class PresetPaletteRow {
public:
    static Shell::Action row(const QList<Shell::SetupPreset>& presets, std::function<void()> openSectionsPane);
};

} // namespace Features::Welcome
