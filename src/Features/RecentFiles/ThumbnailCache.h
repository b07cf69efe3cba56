#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Features::RecentFiles {

// Small previews of files, made once per file version off the GUI thread.
// A view asks while it draws: a miss answers none at once and starts one
// request; when an answer comes `version` grows so views ask again. Files
// that gave no preview are not asked for again. Emptied whole once it holds
// `limit` answers (300 unless told). GUI thread.
class ThumbnailCache : public QObject {
    Q_OBJECT

public:
    static constexpr int defaultLimit = 300;
    // Makes a preview of at most `pixels`; runs on the cache's worker.
    using Generator = std::function<std::optional<QImage>(const QString& path, const QDateTime& modifiedAt, QSize pixels)>;

    // Without a generator: the desktop's thumbnail cache, else the picture
    // itself for image files.
    explicit ThumbnailCache(Generator generator = {}, std::optional<double> scale = {}, int limit = defaultLimit);
    ~ThumbnailCache() override;

    std::optional<QImage> thumbnail(const QString& path, const QDateTime& modifiedAt, QSize points);
    int version() const { return m_version; }
    int limit() const { return m_limit; }

signals:
    void versionChanged();

private:
    void store(const QString& key, std::optional<QImage> image);
    double scale() const;

    Generator m_generator;
    std::optional<double> m_scale;
    int m_limit;
    int m_version = 0;
    QHash<QString, QImage> m_thumbnails;
    QSet<QString> m_declined;
    QSet<QString> m_inFlight;
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Features::RecentFiles
