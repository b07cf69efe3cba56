#include "Core/Thumbnails/ThumbnailCache.h"

#include "Base/Threads/QueuedWork.h"
#include "Core/Thumbnails/FileVersionKey.h"

#include <QGuiApplication>
#include <QScreen>

namespace Core {

ThumbnailCache::ThumbnailCache(Generator generator, int limit, Emptying emptying, std::optional<double> scale)
    : m_generator(std::move(generator))
    , m_limit(limit)
    , m_emptying(emptying)
    , m_scale(scale)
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

std::optional<QImage> ThumbnailCache::ready(const QString& path, const QDateTime& modifiedAt) const
{
    if (const auto found = m_thumbnails.constFind(FileVersionKey::of(path, modifiedAt)); found != m_thumbnails.cend())
        return *found;
    return std::nullopt;
}

std::optional<QImage> ThumbnailCache::thumbnail(const QString& path, const QDateTime& modifiedAt, QSize points)
{
    const QString key = FileVersionKey::of(path, modifiedAt);
    if (const auto found = m_thumbnails.constFind(key); found != m_thumbnails.cend())
        return *found;
    if (m_declined.contains(key) || m_inFlight.contains(key) || !m_generator)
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
    switch (m_emptying) {
    case Emptying::wholeAtLimit:
        if (m_thumbnails.size() + m_declined.size() >= m_limit) {
            m_thumbnails.clear();
            m_declined.clear();
        }
        break;
    case Emptying::previewsPastLimit:
        if (m_thumbnails.size() > m_limit)
            m_thumbnails.clear();
        break;
    }
    if (image)
        m_thumbnails.insert(key, *image);
    else
        m_declined.insert(key);
    ++m_version;
    emit versionChanged();
}

} // namespace Core
