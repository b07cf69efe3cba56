#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Core {
struct StoredImage;
}

namespace Features::Clipboard {

class ClipboardImageStore;

// Reduced pictures of stored clipboard images, keyed by their content digest,
// so a file is read and decoded once rather than at every redraw. A miss is
// decoded on a worker thread and announced; until then, and whenever the file
// cannot be read, the caller draws a placeholder. Nothing is remembered about
// a failure, so the next request tries the file again. GUI thread.
class ClipboardThumbnailCache : public QObject {
    Q_OBJECT
public:
    static constexpr int capacity = 300;
    static constexpr int side = 48;

    explicit ClipboardThumbnailCache(QObject* parent = nullptr);
    ~ClipboardThumbnailCache() override;

    // The cached thumbnail, else nothing after asking for it to be made.
    std::optional<QImage> thumbnail(const Core::StoredImage& image, const ClipboardImageStore& images);

    bool isDecoding(const QString& digest) const { return m_pending.contains(digest); }

    // No larger than a square of `side`, never enlarged; an empty image as is.
    static QImage scaled(const QImage& image, int side);
    // The file read and reduced; nothing when it cannot be read or decoded.
    static std::optional<QImage> decoded(const QString& path);

signals:
    void thumbnailReady(const QString& digest);

private:
    void store(const QString& digest, std::optional<QImage> thumbnail);

    QCache<QString, QImage> m_cache{capacity};
    QSet<QString> m_pending;
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Features::Clipboard
