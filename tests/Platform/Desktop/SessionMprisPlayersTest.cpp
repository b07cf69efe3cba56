#include "Platform/Desktop/SessionMprisPlayers.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/StandInMprisPlayer.h"

#include <QDBusConnection>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using Platform::MprisPlayers;
using Platform::Linux::SessionMprisPlayers;

namespace {

class SessionMprisPlayersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (bus.address().isEmpty())
            GTEST_SKIP() << "dbus-daemon could not be started, so there is no bus to serve a player on";
        server = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-mpris"));
        client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-mpris-client"));
        ASSERT_TRUE(server.registerVirtualObject("/org/mpris/MediaPlayer2", &player));
        ASSERT_TRUE(server.registerService(busName));
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-mpris-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-mpris"));
    }
    std::optional<MprisPlayers::Reply> answer(const std::function<void(SessionMprisPlayers&, MprisPlayers::Done)>& ask)
    {
        SessionMprisPlayers players(client);
        std::optional<MprisPlayers::Reply> reply;
        ask(players, [&](MprisPlayers::Reply r) { reply = r; });
        eventually([&] { return reply.has_value(); }, 5000);
        return reply;
    }

    const QString busName = QStringLiteral("org.mpris.MediaPlayer2.spotify");
    PrivateBus bus;
    StandInMprisPlayer player;
    QDBusConnection server{QString()};
    QDBusConnection client{QString()};
};

} // namespace

TEST_F(SessionMprisPlayersTest, CallsAndReadsThePlayerAndTellsARefusal)
{
    SessionMprisPlayers players(client);
    EXPECT_TRUE(players.isRunning(busName));
    EXPECT_FALSE(players.isRunning(QStringLiteral("org.mpris.MediaPlayer2.absent")));

    auto called = answer([&](SessionMprisPlayers& p, MprisPlayers::Done done) { p.call(busName, "PlayPause", done); });
    ASSERT_TRUE(called);
    EXPECT_EQ(called->outcome, MprisPlayers::Reply::Outcome::answered);

    const auto read = answer([&](SessionMprisPlayers& p, MprisPlayers::Done done) { p.read(busName, done); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, QStringLiteral("Playing"));
    EXPECT_EQ(read->metadata.value("xesam:title").toString(), QStringLiteral("Song"));
    EXPECT_EQ(read->metadata.value("xesam:artist").toStringList(), QStringList{"A"});

    player.refuse(QStringLiteral("Next"));
    called = answer([&](SessionMprisPlayers& p, MprisPlayers::Done done) { p.call(busName, "Next", done); });
    ASSERT_TRUE(called);
    EXPECT_EQ(called->outcome, MprisPlayers::Reply::Outcome::refused);
    EXPECT_EQ(player.calls(), (QStringList{"PlayPause", "GetAll", "Next"}));
}

TEST_F(SessionMprisPlayersTest, ASilentPlayerIsReportedWithinTwoSeconds)
{
    player.setSilent(true);
    QElapsedTimer clock;
    clock.start();
    const auto called = answer([&](SessionMprisPlayers& p, MprisPlayers::Done done) { p.call(busName, "PlayPause", done); });
    ASSERT_TRUE(called);
    EXPECT_EQ(called->outcome, MprisPlayers::Reply::Outcome::silent);
    EXPECT_LT(clock.elapsed(), 2600);
}

// After the first question, the bus's notices keep the answer: a player
// that quits or starts is seen without asking the bus again.
TEST_F(SessionMprisPlayersTest, FollowsAPlayerComingAndGoingAfterTheFirstQuestion)
{
    SessionMprisPlayers players(client);
    ASSERT_TRUE(players.isRunning(busName));
    ASSERT_TRUE(server.unregisterService(busName));
    EXPECT_TRUE(eventually([&] { return !players.isRunning(busName); }, 5000));
    ASSERT_TRUE(server.registerService(busName));
    EXPECT_TRUE(eventually([&] { return players.isRunning(busName); }, 5000));
}

// A followed player's state arrives without a question that waits.
TEST_F(SessionMprisPlayersTest, AFollowedPlayerIsKnownWithoutWaiting)
{
    SessionMprisPlayers players(client);
    players.follow({busName, QStringLiteral("org.mpris.MediaPlayer2.absent")});
    EXPECT_TRUE(eventually([&] { return players.isRunning(busName); }, 5000));
    EXPECT_FALSE(players.isRunning(QStringLiteral("org.mpris.MediaPlayer2.absent")));
    ASSERT_TRUE(server.unregisterService(busName));
    EXPECT_TRUE(eventually([&] { return !players.isRunning(busName); }, 5000));
}
