#pragma once

#include "Platform/Desktop/Wallpaper/DesktopWallpaper.h"
#include "Platform/Desktop/Wallpaper/WallpaperScreen.h"

#include <optional>

namespace Platform {

// The desktop's wallpaper, chosen once for the session's desktop. Calls may
// run an outside program (bounded at 5 s): keep them off the GUI thread
// where they can wait. `screens` alone asks the GUI.
class WallpaperBackend {
public:
    virtual ~WallpaperBackend() = default;

    // The connected screens, the primary first. GUI thread.
    virtual WallpaperScreens screens() const = 0;
    // False where this desktop offers no way to set a picture.
    virtual bool canSet() const = 0;
    // What the screen shows now; nothing when the desktop does not say.
    virtual std::optional<DesktopWallpaper> current(const WallpaperScreen& screen) = 0;
    // Shows the picture on these screens, keeping how each scales it; the
    // number of screens that refused.
    virtual int set(const QString& path, const WallpaperScreens& screens) = 0;
    // Puts back what `current` gave, with the desktop's own settings.
    virtual bool putBack(const DesktopWallpaper& wallpaper, const WallpaperScreen& screen) = 0;
    // Opens the desktop's wallpaper settings, where it has them.
    virtual void openSettings() = 0;
};

} // namespace Platform
