#pragma once

#include "Core/Settings/Rules.h"
#include "Core/Wallpaper/WallpaperHistorySettings.h"

#include <QList>

#include <limits>

namespace Features::Wallpaper {

// The gallery's keys, declared once.
class WallpaperSettings {
public:
    // The chosen folder's path; empty means none.
    static inline const Core::Setting<QString> galleryFolder{QStringLiteral("wallpaper.galleryFolder"), {},
                                                             Core::Rules::text()};
    static inline const Core::Setting<bool> shuffleEnabled{QStringLiteral("wallpaper.shuffleEnabled"), false,
                                                           Core::Rules::switchValue()};
    // Minutes as stored; what they mean is WallpaperShuffle's.
    static inline const Core::Setting<int> shuffleMinutes{
        QStringLiteral("wallpaper.shuffleMinutes"), 0,
        Core::Rules::clamped(std::numeric_limits<int>::min(), std::numeric_limits<int>::max())};

    static QList<Core::SettingDeclaration> declarations()
    {
        return Core::WallpaperHistorySettings::declarations()
            + QList<Core::SettingDeclaration>{galleryFolder.declaration(), shuffleEnabled.declaration(),
                                              shuffleMinutes.declaration()};
    }
};

} // namespace Features::Wallpaper
