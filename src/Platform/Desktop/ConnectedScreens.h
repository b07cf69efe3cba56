#pragma once

#include "Platform/Desktop/Wallpaper/WallpaperScreen.h"

namespace Platform::Linux {

// The screens Qt knows, the primary first: on X11 each is a RandR output,
// named as the output and serialised by its monitor's EDID. GUI thread.
class ConnectedScreens {
public:
    static WallpaperScreens list();
};

} // namespace Platform::Linux
