#pragma once

#include <QList>

namespace Features::Wallpaper {

// What the stored shuffle interval means: nothing stored, or below one,
// is 30 minutes; otherwise it is held within 5 to 240.
class WallpaperShuffle {
public:
    static int minutes(int stored);
    static int intervalMilliseconds(int stored) { return minutes(stored) * 60 * 1000; }
    // The intervals the gallery offers, in minutes.
    static const QList<int>& offered();
};

} // namespace Features::Wallpaper
