#include "Features/Wallpaper/WallpaperThumbnails.h"

#include "Core/Thumbnails/ThumbnailCache.h"
#include "Support/Eventually.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using Features::Wallpaper::WallpaperThumbnails;

TEST(WallpaperThumbnails, MakesPicturesAtTheSizeAskedAndRefusesAFifoWithoutWaiting)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("sea.png"));
    QImage image(880, 560, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture, "PNG"));
    const auto made = WallpaperThumbnails::make(picture, QFileInfo(picture).lastModified(), {220, 140});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->size(), QSize(220, 140));

    const QString fifo = folder.filePath(QStringLiteral("x.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(WallpaperThumbnails::make(fifo, QDateTime(), {220, 140}), std::nullopt);
    EXPECT_LT(clock.elapsed(), 1000);

    const QString text = folder.filePath(QStringLiteral("notes.png"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    EXPECT_EQ(WallpaperThumbnails::make(text, QFileInfo(text).lastModified(), {220, 140}), std::nullopt);
}

TEST(WallpaperThumbnails, TheGallerysCacheHoldsFourHundredAnswersThenStartsAgain)
{
    Core::ThumbnailCache cache([](const QString& path, const QDateTime&, QSize) -> std::optional<QImage> {
        if (path.endsWith(QLatin1String("declined")))
            return std::nullopt;
        return QImage(4, 4, QImage::Format_RGB32);
    },
                               WallpaperThumbnails::cacheLimit, Core::ThumbnailCache::Emptying::wholeAtLimit, 1.0);
    const QDateTime date = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    for (int index = 0; index < WallpaperThumbnails::cacheLimit - 1; ++index)
        cache.thumbnail(QStringLiteral("/p/%1.png").arg(index), date, {4, 4});
    cache.thumbnail(QStringLiteral("/p/declined"), date, {4, 4});
    ASSERT_TRUE(eventually([&] { return cache.version() == WallpaperThumbnails::cacheLimit; }, 10000));
    EXPECT_TRUE(cache.thumbnail(QStringLiteral("/p/0.png"), date, {4, 4}));

    cache.thumbnail(QStringLiteral("/p/new.png"), date, {4, 4});
    ASSERT_TRUE(eventually([&] { return cache.version() == WallpaperThumbnails::cacheLimit + 1; }));
    EXPECT_TRUE(cache.thumbnail(QStringLiteral("/p/new.png"), date, {4, 4}));
    EXPECT_FALSE(cache.thumbnail(QStringLiteral("/p/0.png"), date, {4, 4})) << "emptied whole, then asked again";
}
