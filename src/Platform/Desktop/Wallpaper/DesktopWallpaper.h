#pragma once

#include <QMap>
#include <QString>

namespace Platform {

// What a screen shows now: a picture, or a folder the desktop cycles
// through, with the desktop's own settings beside it that setting a new
// picture would lose (GNOME's dark-style picture and its options).
struct DesktopWallpaper {
    QString path;
    bool isFolder = false;
    QMap<QString, QString> desktop;

    bool operator==(const DesktopWallpaper&) const = default;
};

} // namespace Platform
