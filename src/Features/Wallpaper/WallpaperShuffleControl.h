#pragma once

#include "Shell/Controls/Control.h"

#include <functional>

namespace Core {
class SettingsRules;
}

namespace Features::Wallpaper {

// The shuffle's switch in the System group of the controls: it saves the
// switch and has the gallery start or stop the shuffle; without a folder it
// cannot be switched on.
class WallpaperShuffleControl {
public:
    static Shell::Control make(Core::SettingsRules& rules, bool hasFolder, std::function<void()> reconcileShuffle);
};

} // namespace Features::Wallpaper
