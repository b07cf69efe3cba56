#include "Features/Clipboard/ClipboardImageStore.h"
#include "Features/Clipboard/ClipboardThumbnailCache.h"

#include "Core/Payload/StoredImage.h"
#include "Support/Eventually.h"
#include "Support/ImageBytes.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Features::Clipboard;

TEST(ClipboardThumbnailCache, ReducesButNeverEnlarges)
{
    struct Case {
        QSize source;
        QSize thumbnail;
    };
    const Case cases[] = {
        {{480, 240}, {48, 24}},
        {{240, 480}, {24, 48}},
        {{30, 20}, {30, 20}},
        {{48, 48}, {48, 48}},
        {{0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const QImage source = c.source.isEmpty() ? QImage() : QImage(c.source, QImage::Format_ARGB32);
        EXPECT_EQ(ClipboardThumbnailCache::scaled(source, 48).size(), c.thumbnail) << c.source.width();
    }
}

TEST(ClipboardThumbnailCache, DecodesOffTheGuiThreadAndRetriesAMissingFile)
{
    QTemporaryDir folder;
    ClipboardImageStore images(folder.path());
    const Core::StoredImage stored{QStringLiteral("a.png"), 0, 480, 240, QStringLiteral("digest-a")};
    const Core::StoredImage twin{QStringLiteral("b.png"), 0, 480, 240, QStringLiteral("digest-a")};
    ClipboardThumbnailCache cache;
    QSignalSpy ready(&cache, &ClipboardThumbnailCache::thumbnailReady);

    // No file yet: a placeholder, and nothing remembered about the failure.
    EXPECT_FALSE(cache.thumbnail(stored, images));
    ASSERT_TRUE(eventually([&] { return !cache.isDecoding(stored.digest); }));
    EXPECT_TRUE(ready.isEmpty());
    EXPECT_FALSE(cache.thumbnail(stored, images));
    ASSERT_TRUE(eventually([&] { return !cache.isDecoding(stored.digest); }));

    QFile file(images.pathOf(stored.fileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encodedImage(QImage(480, 240, QImage::Format_RGB32), "PNG"));
    file.close();
    ASSERT_TRUE(eventually([&] { return cache.thumbnail(stored, images).has_value(); }));
    EXPECT_EQ(cache.thumbnail(stored, images)->size(), QSize(48, 24));
    EXPECT_EQ(ready.size(), 1);

    // Another entry of the same content shares it without reading its file.
    EXPECT_EQ(cache.thumbnail(twin, images)->size(), QSize(48, 24));
    EXPECT_EQ(ready.size(), 1);
}
