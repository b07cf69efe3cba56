#include "Core/Readings/Processes/ProcessIconCache.h"

#include "Platform/Hardware/Fake/FakeProcessIdentities.h"
#include "Support/Eventually.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

using Core::ProcessIconCache;
using Application = Platform::ProcessIdentities::Application;

namespace {

class ProcessIconCacheTest : public testing::Test {
protected:
    ProcessIconCacheTest()
    {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        const QString iconFile = folder.filePath(QStringLiteral("editor.png"));
        picture.save(iconFile);
        identities.processes.insert(42, {42, 1, 1000, QStringLiteral("/opt/editor/editor")});
        identities.applications.insert(42, Application{QStringLiteral("editor"), QStringLiteral("Editor"), iconFile});
        identities.processes.insert(77, {77, 1, 3000, std::nullopt});
        QObject::connect(&cache, &ProcessIconCache::iconChanged, [this](qint32 pid) { changed.append(pid); });
    }

    QTemporaryDir folder;
    Platform::Fake::FakeProcessIdentities identities;
    ProcessIconCache cache{identities};
    QList<qint32> changed;
};

} // namespace

TEST_F(ProcessIconCacheTest, AnApplicationIsAskedForOnceAndItsIconServedAfter)
{
    const QIcon first = cache.icon(42, 1000, QStringLiteral("/opt/editor/editor"));
    cache.icon(42, 1000, QStringLiteral("/opt/editor/editor")); // still asking: no second look-up
    ASSERT_TRUE(eventually([&] { return changed == QList<qint32>{42}; }));
    EXPECT_EQ(cache.application(42, 1000)->desktopId, QStringLiteral("editor"));
    const QIcon known = cache.icon(42, 1000, QStringLiteral("/opt/editor/editor"));
    EXPECT_NE(known.cacheKey(), first.cacheKey());
    EXPECT_EQ(cache.icon(42, 1000, std::nullopt).cacheKey(), known.cacheKey());
    EXPECT_EQ(identities.applicationLookups, 1);
    EXPECT_FALSE(first.isNull());
}

TEST_F(ProcessIconCacheTest, APidUsedAgainIsANewProcess)
{
    cache.icon(42, 1000, std::nullopt);
    ASSERT_TRUE(eventually([&] { return cache.application(42, 1000).has_value(); }));

    // The editor quit and a shell took its pid: the editor's icon is not it.
    identities.processes.insert(42, {42, 1, 2000, QStringLiteral("/usr/bin/bash")});
    identities.applications.remove(42);
    cache.icon(42, 2000, QStringLiteral("/usr/bin/bash"));
    EXPECT_FALSE(cache.application(42, 2000));
    // The answer (none) replaces the editor's once it arrives, however late.
    ASSERT_TRUE(eventually([&] { return !cache.application(42, 1000); }));
    EXPECT_EQ(identities.applicationLookups, 2);
    EXPECT_FALSE(cache.application(42, 2000));

    // A look-up for a start time that no longer matches asks nothing more.
    EXPECT_FALSE(cache.icon(42, 999, std::nullopt).isNull());
    QCoreApplication::processEvents();
    EXPECT_EQ(identities.applicationLookups, 2);
}

TEST_F(ProcessIconCacheTest, WithoutAnApplicationTheFileIconOfShellIsFetchedOnce)
{
    const QIcon first = cache.icon(77, 3000, std::nullopt);
    ASSERT_TRUE(eventually([&] { return identities.applicationLookups == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(cache.icon(77, 3000, std::nullopt).cacheKey(), first.cacheKey());
    EXPECT_EQ(cache.icon(88, 1, std::nullopt).cacheKey(), first.cacheKey()); // another process without a path
    EXPECT_FALSE(cache.application(77, 3000));
    EXPECT_TRUE(changed.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(identities.applicationLookups, 1); // pid 88 cannot be read: never asked
}

TEST_F(ProcessIconCacheTest, LettingGoForgetsWhatWasFoundAndDropsTheLookUpOnItsWay)
{
    cache.icon(42, 1000, std::nullopt);
    ASSERT_TRUE(eventually([&] { return cache.application(42, 1000).has_value(); }));

    cache.letGo();
    EXPECT_FALSE(cache.application(42, 1000));
    // Asked for again, the process is looked up afresh.
    cache.icon(42, 1000, std::nullopt);
    ASSERT_TRUE(eventually([&] { return cache.application(42, 1000).has_value(); }));
    EXPECT_EQ(identities.applicationLookups, 2);

    // A look-up still on its way when the cache lets go is not kept: the
    // next one, on the same queue, finishes after it.
    cache.letGo();
    cache.icon(42, 1000, std::nullopt);
    cache.letGo();
    EXPECT_FALSE(cache.application(42, 1000));
    cache.icon(42, 1000, std::nullopt);
    ASSERT_TRUE(eventually([&] { return cache.application(42, 1000).has_value(); }));
    EXPECT_EQ(identities.applicationLookups, 4);
    EXPECT_EQ(changed, (QList<qint32>{42, 42, 42}));
}
