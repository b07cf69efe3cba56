#include "Features/RecentFiles/ThumbnailCache.h"

#include "Base/Threads/QueuedWork.h"
#include "Features/RecentFiles/DesktopThumbnails.h"
#include "Features/RecentFiles/RecentFile.h"

#include <QGuiApplication>
#include <QScreen>

namespace Features::RecentFiles {

ThumbnailCache::ThumbnailCache(Generator generator, std::optional<double> scale, int limit)
    : m_generator(generator ? std::move(generator)
                            : Generator([](const QString& path, const QDateTime& modifiedAt, QSize pixels) {
                                  return DesktopThumbnails::thumbnail(path, modifiedAt, pixels);
                              }))
    , m_scale(scale)
    , m_limit(limit)
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.thumbnails")))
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
    m_work->run([generator = m_generator, path, modifiedAt, pixels] { return generator(path, modifiedAt, pixels); },
                [this, key](std::optional<QImage> image) { store(key, std::move(image)); });
    return std::nullopt;
}

void ThumbnailCache::store(const QString& key, std::optional<QImage> image)
{
    m_inFlight.remove(key);
    if (m_thumbnails.size() + m_declined.size() >= m_limit) {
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
