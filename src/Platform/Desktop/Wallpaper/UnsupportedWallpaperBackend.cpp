#include "Platform/Desktop/Wallpaper/UnsupportedWallpaperBackend.h"

#include "Platform/Desktop/ConnectedScreens.h"

namespace Platform::Linux {

WallpaperScreens UnsupportedWallpaperBackend::screens() const
{
    return ConnectedScreens::list();
}

} // namespace Platform::Linux
