#pragma once

#include <QList>
#include <QString>

namespace Platform {

// A connected screen as the wallpaper knows it: its output's name and the
// EDID serial of the monitor behind it (empty when the monitor gives none).
struct WallpaperScreen {
    QString output;
    QString serial;
    // Its place among the connected screens, the primary 0.
    int number = 0;

    // Unique per output even for two identical monitors, and the same for a
    // monitor that comes back on the same output.
    QString identifier() const { return serial.isEmpty() ? output : output + u'#' + serial; }

    bool operator==(const WallpaperScreen&) const = default;
};

using WallpaperScreens = QList<WallpaperScreen>;

} // namespace Platform
