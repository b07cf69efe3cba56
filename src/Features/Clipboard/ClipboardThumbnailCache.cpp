#include "Features/Clipboard/ClipboardThumbnailCache.h"

#include "Base/Threads/QueuedWork.h"
#include "Core/Payload/StoredImage.h"
#include "Features/Clipboard/ClipboardImageStore.h"

#include <QImageReader>

#include <algorithm>

namespace Features::Clipboard {

ClipboardThumbnailCache::ClipboardThumbnailCache(QObject* parent)
    : QObject(parent)
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.clipboard-thumbnails")))
{
}

ClipboardThumbnailCache::~ClipboardThumbnailCache() = default;

std::optional<QImage> ClipboardThumbnailCache::thumbnail(const Core::StoredImage& image,
                                                         const ClipboardImageStore& images)
{
    if (const QImage* cached = m_cache.object(image.digest))
        return *cached;
    if (m_pending.contains(image.digest))
        return std::nullopt;
    m_pending.insert(image.digest);
    const QString path = images.pathOf(image.fileName);
    m_work->run([path] { return decoded(path); },
                [this, digest = image.digest](std::optional<QImage> made) { store(digest, std::move(made)); });
    return std::nullopt;
}

void ClipboardThumbnailCache::store(const QString& digest, std::optional<QImage> thumbnail)
{
    m_pending.remove(digest);
    if (!thumbnail)
        return;
    m_cache.insert(digest, new QImage(std::move(*thumbnail)));
    emit thumbnailReady(digest);
}

QImage ClipboardThumbnailCache::scaled(const QImage& image, int side)
{
    const int width = image.width();
    const int height = image.height();
    if (width <= 0 || height <= 0)
        return image;
    const double factor = std::min({double(side) / width, double(side) / height, 1.0});
    if (factor >= 1.0)
        return image;
    return image.scaled(std::max(1, int(std::lround(width * factor))), std::max(1, int(std::lround(height * factor))),
                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<QImage> ClipboardThumbnailCache::decoded(const QString& path)
{
    QImageReader reader(path);
    QImage image;
    if (!reader.read(&image))
        return std::nullopt;
    return scaled(image, side);
}

} // namespace Features::Clipboard
