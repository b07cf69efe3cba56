// 200 pictures through the ThumbnailCache: with the desktop's thumbnail cache
// holding previews of half of them, next to a cold run where it holds none
// and every preview is made from the picture. Each pass asks for all 200 and
// waits for the last answer; "desktopHits" is the share served by the
// desktop's cache.
#include "Core/Thumbnails/ThumbnailCache.h"
#include "Core/Thumbnails/DesktopThumbnails.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

constexpr int pictureCount = 200;

class Pictures {
public:
    Pictures()
    {
        QImage picture(1600, 1200, QImage::Format_RGB32);
        for (int index = 0; index < pictureCount; ++index) {
            picture.fill(QColor::fromHsv(index % 360, 180, 200));
            const QString path = m_root.filePath(QStringLiteral("photo-%1.png").arg(index));
            picture.save(path);
            m_paths.append(path);
            m_dates.append(QFileInfo(path).lastModified().toUTC());
            if (index % 2 == 0)
                writeDesktopPreview(path, m_dates.last());
        }
    }

    const QStringList& paths() const { return m_paths; }
    const QList<QDateTime>& dates() const { return m_dates; }
    QString warmCache() const { return m_root.filePath(QStringLiteral("thumbnails")); }
    QString coldCache() const { return m_root.filePath(QStringLiteral("empty")); }

private:
    void writeDesktopPreview(const QString& path, const QDateTime& modified)
    {
        const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
        QDir().mkpath(warmCache() + QStringLiteral("/normal"));
        QImage preview(128, 96, QImage::Format_ARGB32);
        preview.fill(Qt::gray);
        preview.setText(QStringLiteral("Thumb::URI"), QString::fromUtf8(uri));
        preview.setText(QStringLiteral("Thumb::MTime"), QString::number(modified.toSecsSinceEpoch()));
        preview.save(warmCache() + QStringLiteral("/normal/")
                         + QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex())
                         + QStringLiteral(".png"));
    }

    QTemporaryDir m_root;
    QStringList m_paths;
    QList<QDateTime> m_dates;
};

const Pictures& pictures()
{
    static const Pictures instance;
    return instance;
}

void throughTheCache(benchmark::State& state, const QString& desktopCache)
{
    const Pictures& set = pictures();
    std::atomic<int> hits = 0;
    for (auto _ : state) {
        hits = 0;
        Core::ThumbnailCache cache(
            [&](const QString& path, const QDateTime& modified, QSize pixels) {
                if (auto cached = Core::DesktopThumbnails::cached(desktopCache, path, modified, pixels)) {
                    ++hits;
                    return std::optional(*cached);
                }
                return Core::DesktopThumbnails::fromImage(path, pixels);
            },
            Core::DesktopThumbnails::cacheLimit, Core::ThumbnailCache::Emptying::wholeAtLimit, 2.0);
        for (int index = 0; index < pictureCount; ++index)
            cache.thumbnail(set.paths().at(index), set.dates().at(index), {44, 32});
        while (cache.version() < pictureCount)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.counters["pictures"] = pictureCount;
    state.counters["desktopHits"] = double(hits.load()) / pictureCount;
}

void ThumbnailsWithDesktopCache(benchmark::State& state)
{
    throughTheCache(state, pictures().warmCache());
}
BENCHMARK(ThumbnailsWithDesktopCache)->Unit(benchmark::kMillisecond)->UseRealTime();

void ThumbnailsCold(benchmark::State& state)
{
    throughTheCache(state, pictures().coldCache());
}
BENCHMARK(ThumbnailsCold)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
