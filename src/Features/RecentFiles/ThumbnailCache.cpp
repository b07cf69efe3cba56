#include "Features/RecentFiles/ThumbnailCache.h"

#include "Base/Threads/SerialQueue.h"
#include "Features/RecentFiles/DesktopThumbnails.h"
#include "Features/RecentFiles/RecentFile.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace Features::RecentFiles {

ThumbnailCache::ThumbnailCache(Generator generator, std::optional<double> scale)
    : m_generator(generator ? std::move(generator) : Generator(&DesktopThumbnails::thumbnail))
    , m_scale(scale)
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.app.thumbnails")))
{
}

ThumbnailCache::~ThumbnailCache() = default;

double ThumbnailCache::scale() const
{
    if (m_scale)
        return *m_scale;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 2.0;
}

std::optional<QImage> ThumbnailCache::thumbnail(const QString& path, const QDateTime& modifiedAt, QSize points)
{
    const QString key = RecentFile::fileKey(path, modifiedAt);
    if (const auto found = m_thumbnails.constFind(key); found != m_thumbnails.cend())
        return *found;
    if (m_declined.contains(key) || m_inFlight.contains(key))
        return std::nullopt;
    m_inFlight.insert(key);
    const QSize pixels = (QSizeF(points) * scale()).toSize();
    QPointer<ThumbnailCache> self(this);
    m_queue->async([self, generator = m_generator, path, modifiedAt, pixels, key] {
        std::optional<QImage> image = generator(path, modifiedAt, pixels);
        QMetaObject::invokeMethod(
            self.data(), [self, key, image = std::move(image)]() mutable {
                if (self)
                    self->store(key, std::move(image));
            },
            Qt::QueuedConnection);
    });
    return std::nullopt;
}

void ThumbnailCache::store(const QString& key, std::optional<QImage> image)
{
    m_inFlight.remove(key);
    if (m_thumbnails.size() + m_declined.size() >= limit) {
        m_thumbnails.clear();
        m_declined.clear();
    }
    if (image)
        m_thumbnails.insert(key, *image);
    else
        m_declined.insert(key);
    ++m_version;
    emit versionChanged();
}

} // namespace Features::RecentFiles
