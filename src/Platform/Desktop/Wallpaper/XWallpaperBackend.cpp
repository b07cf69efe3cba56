#include "Platform/Desktop/Wallpaper/XWallpaperBackend.h"

#include "Platform/Desktop/ConnectedScreens.h"
#include "Platform/Desktop/Wallpaper/WallpaperCommand.h"

#include <algorithm>

namespace Platform::Linux {

XWallpaperBackend::XWallpaperBackend(QString tool)
    : m_tool(std::move(tool))
{
}

WallpaperScreens XWallpaperBackend::screens() const
{
    return ConnectedScreens::list();
}

int XWallpaperBackend::set(const QString& path, const WallpaperScreens& screens)
{
    return int(std::count_if(screens.cbegin(), screens.cend(), [&](const WallpaperScreen& screen) {
        return !WallpaperCommand::run(m_tool, {QStringLiteral("--output"), screen.output, QStringLiteral("--zoom"), path});
    }));
}

} // namespace Platform::Linux
