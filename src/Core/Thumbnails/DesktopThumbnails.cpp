#include "Core/Thumbnails/DesktopThumbnails.h"

#include "Core/Wallpaper/PictureFile.h"
#include "Platform/Desktop/Files/Thumbnailer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QUrl>

namespace Core {

namespace {

// Pictures past this many pixels are not decoded for a preview.
constexpr qint64 largestDecodedPixels = 100'000'000;

// The size classes of the cache, smallest first, with their edge in pixels.
const QList<QPair<QString, int>>& sizeClasses()
{
    static const QList<QPair<QString, int>> classes{
        {QStringLiteral("normal"), 128}, {QStringLiteral("large"), 256}, {QStringLiteral("x-large"), 512},
        {QStringLiteral("xx-large"), 1024}};
    return classes;
}

} // namespace

QString DesktopThumbnails::cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/thumbnails");
}

std::optional<QImage> DesktopThumbnails::thumbnail(const QString& path, const QDateTime& modifiedAt, QSize pixels,
                                                   Platform::Thumbnailer* thumbnailer)
{
    // A FIFO or a device under a recent file's name would hold this worker,
    // or the desktop's thumbnailer, until someone wrote to it.
    if (!Core::PictureFile::isRegular(path))
        return std::nullopt;
    if (auto image = cached(cacheFolder(), path, modifiedAt, pixels))
        return image;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    if (thumbnailer && !type.name().startsWith(QLatin1String("image/")) && thumbnailer->make(path, type.name(), pixels))
        return cached(cacheFolder(), path, modifiedAt, pixels);
    return fromImage(path, pixels);
}

std::optional<QImage> DesktopThumbnails::cached(const QString& cacheFolder, const QString& path,
                                                const QDateTime& modifiedAt, QSize pixels)
{
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    const QString name = QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + QStringLiteral(".png");
    const int wanted = std::max(pixels.width(), pixels.height());
    for (const auto& [folder, edge] : sizeClasses()) {
        if (edge < wanted && folder != sizeClasses().last().first)
            continue;
        const QImage image(cacheFolder + u'/' + folder + u'/' + name, "png");
        if (image.isNull() || image.text(QStringLiteral("Thumb::URI")).toUtf8() != uri
            || image.text(QStringLiteral("Thumb::MTime")) != QString::number(modifiedAt.toSecsSinceEpoch()))
            continue;
        return image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return std::nullopt;
}

std::optional<QImage> DesktopThumbnails::fromImage(const QString& path, QSize pixels)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || qint64(size.width()) * size.height() > largestDecodedPixels)
        return std::nullopt;
    reader.setScaledSize(size.scaled(pixels, Qt::KeepAspectRatio).expandedTo({1, 1}));
    const QImage image = reader.read();
    return image.isNull() ? std::nullopt : std::optional(image);
}

} // namespace Core
