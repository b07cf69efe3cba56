#include "Features/Wallpaper/WallpaperShuffleControl.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/Wallpaper/WallpaperSettings.h"
#include "Features/Wallpaper/WallpaperShuffle.h"
#include "Shell/Controls/ControlSwitches.h"

namespace Features::Wallpaper {

Shell::Control WallpaperShuffleControl::make(Core::SettingsRules& rules, bool hasFolder,
                                             std::function<void()> reconcileShuffle)
{
    const int minutes = WallpaperShuffle::minutes(rules.read(WallpaperSettings::shuffleMinutes));
    std::optional<QString> requirement;
    if (!hasFolder)
        requirement = QStringLiteral("Choose a wallpaper folder first");
    return Shell::ControlSwitches::settings(
        {QStringLiteral("wallpaperShuffle"), QStringLiteral("Shuffle the wallpaper"),
         QStringLiteral("Picks another picture from your wallpaper folder every %1 minutes.").arg(minutes),
         QStringLiteral("photo.on.rectangle.angled"), true},
        {rules, WallpaperSettings::shuffleEnabled,
         [reconcileShuffle = std::move(reconcileShuffle)](bool) { reconcileShuffle(); }, requirement});
}

} // namespace Features::Wallpaper
