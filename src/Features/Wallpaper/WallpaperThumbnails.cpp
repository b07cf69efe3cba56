#include "Features/Wallpaper/WallpaperThumbnails.h"

#include "Core/Wallpaper/PictureFile.h"
#include "Core/Thumbnails/DesktopThumbnails.h"

#include <QFile>
#include <QImageReader>

namespace Features::Wallpaper {

namespace {

// Megabytes a decoded picture may take; a larger one gives no preview.
constexpr int decodingLimitMegabytes = 256;

} // namespace

std::optional<QImage> WallpaperThumbnails::make(const QString& path, const QDateTime& modifiedAt, QSize pixels)
{
    auto descriptor = Core::PictureFile::open(path);
    if (!descriptor)
        return std::nullopt;
    if (auto cached = Core::DesktopThumbnails::cached(Core::DesktopThumbnails::cacheFolder(), path,
                                                             modifiedAt, pixels))
        return cached;
    QFile file;
    if (!file.open(descriptor->get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return std::nullopt;
    QImageReader reader(&file);
    reader.setAllocationLimit(decodingLimitMegabytes);
    const QSize size = reader.size();
    if (!size.isValid())
        return std::nullopt;
    reader.setScaledSize(size.scaled(pixels, Qt::KeepAspectRatioByExpanding).boundedTo(size).expandedTo({1, 1}));
    const QImage image = reader.read();
    return image.isNull() ? std::nullopt : std::optional(image);
}

} // namespace Features::Wallpaper
