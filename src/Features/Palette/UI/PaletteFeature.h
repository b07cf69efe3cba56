#pragma once

namespace Core {
class Defaults;
}

namespace Shell {
class Contributions;
}

namespace Features::Palette {

class AppIndex;

// What the palette's sources, answers and settings bring the shell: the
// Command Palette settings pane, and at its one launch step the app index
// and the dictionary warmed in the background, so the first opening of the
// palette waits for neither.
class PaletteFeature {
public:
    static constexpr const char* settingsPaneID = "commandPalette";

    static void registerWith(Shell::Contributions& contributions, Core::Defaults& defaults, AppIndex& appIndex);
};

} // namespace Features::Palette
