#include "Platform/Desktop/Session/LogindSleepWatcher.h"

#include "Support/DesktopPeers.h"
#include "Support/GuiThreadWatchdog.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

// Watching asks logind for its delay inhibitor on the GUI thread, where a
// logind slow to answer must cost nothing: the inhibitor is held once the
// answer comes.
TEST(LogindSleepWatcher, AskingForTheInhibitorNeverWaitsForLogind)
{
    DesktopPeers peers;
    REQUIRE_SERVER(peers);
    peers.stall(DesktopPeers::Peer::logind);
    const QString name = QStringLiteral("tessary-test-sleep-watcher");
    {
        Platform::Linux::LogindSleepWatcher watcher(QDBusConnection::connectToBus(peers.systemAddress(), name));
        const LongestEventLoopPause::Gap gap = GuiThreadWatchdog::pauseDuring([&] { watcher.setWatching(true); });
        EXPECT_LT(gap.blockedNs() / 1'000'000, GuiThreadWatchdog::boundMs);
        EXPECT_TRUE(watcher.isWatching());
        EXPECT_FALSE(watcher.holdsInhibitor());
        watcher.setWatching(false);
        EXPECT_FALSE(watcher.isWatching());
    }
    QDBusConnection::disconnectFromBus(name);
}
