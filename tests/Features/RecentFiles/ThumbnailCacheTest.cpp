#include "Features/RecentFiles/DesktopThumbnails.h"
#include "Features/RecentFiles/ThumbnailCache.h"
#include "Platform/Desktop/Fake/FakeThumbnailer.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMutex>
#include <QSignalSpy>
#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Features::RecentFiles;

namespace {

const QDateTime date = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());

// Answers with a picture of the asked size unless the path names "nothing";
// counts the requests.
class Generator {
public:
    ThumbnailCache::Generator function()
    {
        return [this](const QString& path, const QDateTime&, QSize pixels) -> std::optional<QImage> {
            const QMutexLocker lock(&m_mutex);
            requests.append(path + ' ' + QString::number(pixels.width()) + 'x' + QString::number(pixels.height()));
            if (path.contains("nothing"))
                return std::nullopt;
            QImage image(pixels, QImage::Format_ARGB32);
            image.fill(Qt::red);
            return image;
        };
    }
    QStringList taken()
    {
        const QMutexLocker lock(&m_mutex);
        return requests;
    }

private:
    QMutex m_mutex;
    QStringList requests;
};

void writeCachedThumbnail(const QString& folder, const QString& path, qint64 mtime)
{
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    QDir().mkpath(folder + "/normal");
    QImage image(128, 96, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    image.setText("Thumb::URI", QString::fromUtf8(uri));
    image.setText("Thumb::MTime", QString::number(mtime));
    ASSERT_TRUE(image.save(folder + "/normal/" + QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png", "png"));
}

} // namespace

TEST(ThumbnailCache, AsksOncePerFileVersionAndRemembersFilesWithoutAPreview)
{
    Generator generator;
    ThumbnailCache cache(generator.function(), 2.0);
    QSignalSpy answered(&cache, &ThumbnailCache::versionChanged);

    EXPECT_FALSE(cache.thumbnail("/d/a.png", date, {44, 32}));
    EXPECT_FALSE(cache.thumbnail("/d/a.png", date, {44, 32}));
    EXPECT_FALSE(cache.thumbnail("/d/nothing.bin", date, {44, 32}));
    ASSERT_TRUE(eventually([&] { return cache.version() == 2; }));
    EXPECT_EQ(generator.taken(), (QStringList{"/d/a.png 88x64", "/d/nothing.bin 88x64"}));

    const auto image = cache.thumbnail("/d/a.png", date, {200, 200});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(88, 64)); // the size is not part of the key
    EXPECT_FALSE(cache.thumbnail("/d/nothing.bin", date, {44, 32}));
    EXPECT_FALSE(cache.thumbnail("/d/a.png", date.addSecs(1), {44, 32}));
    ASSERT_TRUE(eventually([&] { return cache.version() == 3; }));
    EXPECT_EQ(generator.taken().size(), 3);
    EXPECT_EQ(answered.size(), 3);
}

TEST(ThumbnailCache, EmptiesBothStoresOnceTheyHoldThreeHundredAnswers)
{
    Generator generator;
    ThumbnailCache cache(generator.function(), 1.0);
    for (int index = 0; index < ThumbnailCache::defaultLimit - 1; ++index)
        cache.thumbnail("/d/" + QString::number(index), date, {4, 4});
    cache.thumbnail("/d/nothing", date, {4, 4});
    ASSERT_TRUE(eventually([&] { return cache.version() == ThumbnailCache::defaultLimit; }));
    EXPECT_TRUE(cache.thumbnail("/d/0", date, {4, 4}));

    cache.thumbnail("/d/new", date, {4, 4});
    ASSERT_TRUE(eventually([&] { return cache.version() == ThumbnailCache::defaultLimit + 1; }));
    EXPECT_TRUE(cache.thumbnail("/d/new", date, {4, 4}));
    EXPECT_FALSE(cache.thumbnail("/d/0", date, {4, 4})); // asked again
    EXPECT_FALSE(cache.thumbnail("/d/nothing", date, {4, 4}));
}

TEST(DesktopThumbnails, TakesTheDesktopsCachedPreviewOnlyForTheSameFileVersion)
{
    FileTree files;
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(files.filePath("photo.png")));
    const QString cache = files.filePath("thumbnails");
    writeCachedThumbnail(cache, files.filePath("photo.png"), date.toSecsSinceEpoch());

    const auto cached = DesktopThumbnails::cached(cache, files.filePath("photo.png"), date, {88, 64});
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_FALSE(DesktopThumbnails::cached(cache, files.filePath("photo.png"), date.addSecs(5), {88, 64}));

    const auto made = DesktopThumbnails::fromImage(files.filePath("photo.png"), {88, 64});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->size(), QSize(88, 44));
    files.write("notes.txt", "not a picture");
    EXPECT_FALSE(DesktopThumbnails::fromImage(files.filePath("notes.txt"), {88, 64}));
}

TEST(DesktopThumbnails, DocumentsAreAskedOfTheThumbnailServicePicturesAreNot)
{
    FileTree files;
    files.write("report.pdf", "%PDF-1.4\n");
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(files.filePath("photo.png")));
    Platform::Fake::FakeThumbnailer thumbnailer;
    EXPECT_FALSE(DesktopThumbnails::thumbnail(files.filePath("report.pdf"), date, {64, 64}, &thumbnailer));
    EXPECT_TRUE(DesktopThumbnails::thumbnail(files.filePath("photo.png"), date, {64, 64}, &thumbnailer));
    EXPECT_EQ(thumbnailer.asked(), QStringList{files.filePath("report.pdf")});
}
