#include "Features/Notifications/NotificationCenterWatcher.h"
#include "Platform/Desktop/Fake/FakeNotificationSource.h"
#include "Support/Eventually.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace Features::Notifications;
using Platform::NotifyCall;

namespace {

NotifyCall watchedCall(const QString& summary)
{
    return {QStringLiteral(":1.9"), QStringLiteral("Mail"), 0, summary, QStringLiteral("Body"), std::nullopt};
}

class NotificationCenterWatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        watcher.onSnapshot = [this](const std::vector<AXNodeSnapshot>& windows, bool centerIsOpen) {
            batches.push_back(windows);
            EXPECT_FALSE(centerIsOpen);
        };
        QObject::connect(&watcher, &NotificationCenterWatcher::attachFinished, [this](bool attached) { this->attached = attached; });
    }

    // Banners per batch.
    std::vector<size_t> batchSizes() const
    {
        std::vector<size_t> sizes;
        for (const auto& windows : batches)
            sizes.push_back(windows.empty() ? 0 : windows.front().children.size());
        return sizes;
    }

    Platform::Fake::FakeNotificationSource source;
    NotificationCenterWatcher watcher{source, {}};
    std::vector<std::vector<AXNodeSnapshot>> batches;
    std::optional<bool> attached;
};

} // namespace

TEST_F(NotificationCenterWatcherTest, CallsWithinTheDelayMakeOneBatch)
{
    watcher.start();
    ASSERT_EQ(attached, true);
    EXPECT_TRUE(watcher.isAttached());
    const quint64 before = watcher.generation();
    QElapsedTimer clock;
    clock.start();
    source.send(watchedCall("One"));
    source.send(watchedCall("Two"));
    source.send(watchedCall("Three"));
    EXPECT_TRUE(watcher.pendingScan());
    EXPECT_EQ(watcher.generation(), before + 1);
    ASSERT_TRUE(eventually([this] { return !batches.empty(); }));
    EXPECT_GE(clock.elapsed(), NotificationCenterWatcher::scanDelayMilliseconds - 10);
    EXPECT_EQ(batchSizes(), std::vector<size_t>{3});
    EXPECT_FALSE(watcher.pendingScan());

    // A later call starts a batch of its own.
    source.send(watchedCall("Four"));
    ASSERT_TRUE(eventually([this] { return batches.size() == 2; }));
    EXPECT_EQ(batchSizes(), (std::vector<size_t>{3, 1}));
}

TEST_F(NotificationCenterWatcherTest, StopWhilePendingDeliversNothingAndLosesNothingAfterARestart)
{
    watcher.start();
    source.send(watchedCall("Dropped"));
    ASSERT_TRUE(watcher.pendingScan());
    watcher.stop();
    EXPECT_FALSE(watcher.pendingScan());
    EXPECT_FALSE(watcher.isAttached());
    eventually([] { return false; }, 300);
    EXPECT_TRUE(batches.empty());

    watcher.start();
    source.send(watchedCall("Kept"));
    ASSERT_TRUE(eventually([this] { return !batches.empty(); }));
    EXPECT_EQ(batchSizes(), std::vector<size_t>{1});
    EXPECT_EQ(batches[0][0].children[0].children[0].value, "Kept");
}

TEST_F(NotificationCenterWatcherTest, ABatchPastTheBudgetIsDroppedWhole)
{
    // A window and three nodes a call: 199 calls are 598 nodes, 200 are 601.
    QList<NotifyCall> calls;
    for (int i = 0; i < 199; ++i)
        calls.append(watchedCall(QString::number(i)));
    EXPECT_TRUE(NotificationCenterWatcher::snapshot(calls, {}));
    calls.append(watchedCall("200th"));
    EXPECT_FALSE(NotificationCenterWatcher::snapshot(calls, {}));

    watcher.start();
    for (const NotifyCall& sent : calls)
        source.send(sent);
    eventually([] { return false; }, 400);
    EXPECT_TRUE(batches.empty());
    EXPECT_FALSE(watcher.pendingScan());
}

TEST_F(NotificationCenterWatcherTest, ARefusedSourceSaysSoAndAnAskedScanDeliversAnEmptyBatch)
{
    source.setAllowed(false);
    watcher.start();
    EXPECT_EQ(attached, false);
    EXPECT_FALSE(watcher.isAttached());
    source.send(watchedCall("Unseen"));
    EXPECT_FALSE(watcher.pendingScan());

    watcher.stop();
    source.setAllowed(true);
    watcher.start();
    EXPECT_EQ(attached, true);
    watcher.scheduleScan();
    watcher.scheduleScan();
    ASSERT_TRUE(eventually([this] { return !batches.empty(); }));
    EXPECT_EQ(batchSizes(), std::vector<size_t>{0});
}
