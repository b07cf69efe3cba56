#include "Features/Wallpaper/WallpaperShuffle.h"

#include <algorithm>

namespace Features::Wallpaper {

int WallpaperShuffle::minutes(int stored)
{
    return stored < 1 ? 30 : std::clamp(stored, 5, 240);
}

const QList<int>& WallpaperShuffle::offered()
{
    static const QList<int> list{5, 15, 30, 60, 240};
    return list;
}

} // namespace Features::Wallpaper
