#pragma once

#include "Platform/Desktop/Wallpaper/DesktopWallpaper.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Core {

// What each screen showed before Tessary first changed its wallpaper, by
// screen identifier, kept until a restore puts it back.
struct WallpaperHistory {
    // What a screen showed: a folder is not put back; the desktop's own
    // settings are written back with the picture, and readers that know
    // only "path" and "isFolder" may ignore them.
    using Entry = Platform::DesktopWallpaper;

    // A history matched against the connected screens.
    struct Plan {
        QMap<QString, Entry> pictures;
        // In the order of the screens given.
        QStringList dynamic;
    };

    QMap<QString, Entry> previous;

    bool isEmpty() const { return previous.isEmpty(); }
    bool operator==(const WallpaperHistory&) const = default;

    Plan restorePlan(const QStringList& screens) const;

    // Folds the earlier record (display number to path) into an empty
    // history; a history that holds anything drops it.
    void adoptLegacy(const QMap<QString, QString>& legacy,
                     const std::function<std::optional<QString>(const QString& displayNumber)>& identifier,
                     const std::function<bool(const QString& path)>& isFolder);

    // The stored JSON; nothing when it does not decode in full.
    static std::optional<WallpaperHistory> decode(const QByteArray& json);
    QByteArray encode() const;
};

} // namespace Core
