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

namespace Core {

// Small previews of files, made once per file version (`FileVersionKey`) off
// the GUI thread by the generator its owner gives. A view asks while it
// draws: a miss answers none at once and starts one request; when an answer
// comes `version` grows so views ask again. Files that gave no preview are
// not asked for again. Kept bounded by `limit`, emptied as `emptying` says.
// GUI thread.
class ThumbnailCache : public QObject {
    Q_OBJECT

public:
    // Makes a preview of at most `pixels`; runs on the cache's worker.
    using Generator = std::function<std::optional<QImage>(const QString& path, const QDateTime& modifiedAt, QSize pixels)>;

    enum class Emptying {
        // Both the previews and the declined files go once together they
        // hold `limit` answers.
        wholeAtLimit,
        // Only the previews go, once more than `limit` are held; declined
        // files stay declined for the life of the cache.
        previewsPastLimit,
    };

    // `scale` is device pixels per point; none reads the primary screen's
    // (2 without one).
    ThumbnailCache(Generator generator, int limit, Emptying emptying = Emptying::wholeAtLimit,
                   std::optional<double> scale = {});
    ~ThumbnailCache() override;

    std::optional<QImage> thumbnail(const QString& path, const QDateTime& modifiedAt, QSize points);
    // The preview already made, asking for nothing.
    std::optional<QImage> ready(const QString& path, const QDateTime& modifiedAt) const;
    int version() const { return m_version; }
    int limit() const { return m_limit; }

signals:
    void versionChanged();

private:
    void store(const QString& key, std::optional<QImage> image);
    double scale() const;

    Generator m_generator;
    int m_limit;
    Emptying m_emptying;
    std::optional<double> m_scale;
    int m_version = 0;
    QHash<QString, QImage> m_thumbnails;
    QSet<QString> m_declined;
    QSet<QString> m_inFlight;
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Core
