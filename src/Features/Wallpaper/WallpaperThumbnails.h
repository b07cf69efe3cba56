#pragma once

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace Features::Wallpaper {

// How the gallery's previews are made, on the thumbnail cache's worker: the
// desktop's thumbnail cache when it holds this version of the file, else the
// picture itself, decoded at the size asked for within an allocation limit.
// What is not a regular file is refused unopened.
class WallpaperThumbnails {
public:
    // Answers kept before the cache is emptied.
    static constexpr int cacheLimit = 400;
    // Each tile's picture area, in points.
    static constexpr QSize tileSize{220, 140};

    static std::optional<QImage> make(const QString& path, const QDateTime& modifiedAt, QSize pixels);
};

} // namespace Features::Wallpaper
