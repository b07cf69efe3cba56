#include "Core/Thumbnails/ThumbnailCache.h"
#include "Support/Eventually.h"

#include <QMutex>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

const QDateTime date = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());

// Answers with a picture of the asked size unless the path names "nothing";
// counts the requests.
class Generator {
public:
    Core::ThumbnailCache::Generator function()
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

} // namespace

TEST(ThumbnailCache, AsksOncePerFileVersionAndRemembersFilesWithoutAPreview)
{
    Generator generator;
    Core::ThumbnailCache cache(generator.function(), 300,
                               Core::ThumbnailCache::Emptying::wholeAtLimit, 2.0);
    QSignalSpy answered(&cache, &Core::ThumbnailCache::versionChanged);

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
    const int limit = 300;
    Core::ThumbnailCache cache(generator.function(), limit, Core::ThumbnailCache::Emptying::wholeAtLimit, 1.0);
    for (int index = 0; index < limit - 1; ++index)
        cache.thumbnail("/d/" + QString::number(index), date, {4, 4});
    cache.thumbnail("/d/nothing", date, {4, 4});
    ASSERT_TRUE(eventually([&] { return cache.version() == limit; }));
    EXPECT_TRUE(cache.thumbnail("/d/0", date, {4, 4}));

    cache.thumbnail("/d/new", date, {4, 4});
    ASSERT_TRUE(eventually([&] { return cache.version() == limit + 1; }));
    EXPECT_TRUE(cache.thumbnail("/d/new", date, {4, 4}));
    EXPECT_FALSE(cache.thumbnail("/d/0", date, {4, 4})); // asked again
    EXPECT_FALSE(cache.thumbnail("/d/nothing", date, {4, 4}));
}

// The recent captures' rule: past 200 previews only the previews go, with
// 201 held the next answer leaves just itself; a file without one is never
// asked for again until it is rewritten.
TEST(ThumbnailCache, PreviewsPastTheLimitGoAloneAndDeclinedFilesStayDeclined)
{
    Generator generator;
    Core::ThumbnailCache cache(generator.function(), 200, Core::ThumbnailCache::Emptying::previewsPastLimit, 1.0);
    cache.thumbnail("/d/nothing", date, {4, 4});
    for (int index = 0; index < 201; ++index)
        cache.thumbnail("/d/" + QString::number(index), date, {4, 4});
    ASSERT_TRUE(eventually([&] { return cache.version() == 202; }));
    EXPECT_TRUE(cache.ready("/d/0", date));
    EXPECT_TRUE(cache.ready("/d/200", date));

    cache.thumbnail("/d/new", date, {4, 4});
    ASSERT_TRUE(eventually([&] { return cache.version() == 203; }));
    EXPECT_TRUE(cache.ready("/d/new", date));
    EXPECT_FALSE(cache.ready("/d/0", date));
    EXPECT_FALSE(cache.thumbnail("/d/nothing", date, {4, 4}));
    cache.thumbnail("/d/nothing", date.addSecs(1), {4, 4});
    ASSERT_TRUE(eventually([&] { return cache.version() == 204; }));
    EXPECT_EQ(generator.taken().count("/d/nothing 4x4"), 2);
}
