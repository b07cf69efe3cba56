#pragma once

namespace Core {
class Defaults;
}

namespace Shell {
class Contributions;
}

namespace Features::Palette {

// What the palette's answers and settings bring the shell: the Command
// Palette settings pane and the dictionary warm-up at its launch step.
class PaletteFeature {
public:
    static constexpr const char* settingsPaneID = "commandPalette";

    static void registerWith(Shell::Contributions& contributions, Core::Defaults& defaults);
};

} // namespace Features::Palette
