#include "Platform/Desktop/SessionMprisPlayers.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"
#include "Support/StandInMprisPlayer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using Platform::MprisPlayers;
using Platform::Linux::SessionMprisPlayers;

namespace {

class SessionMprisPlayersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER(bus);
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

// What the bus answered a follow stands until its notice comes: the question
// is never asked again, and so never waited on.
TEST_F(SessionMprisPlayersTest, AFollowedPlayerIsAnsweredFromWhatTheBusSaid)
{
    SessionMprisPlayers players(client);
    players.follow({busName});
    // Answered after the follow's question, which the bus answers in order.
    (void)client.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    ASSERT_TRUE(server.unregisterService(busName));
    EXPECT_TRUE(players.isRunning(busName)) << "its notice not yet heard";
    EXPECT_TRUE(eventually([&] { return !players.isRunning(busName); }, 5000));
}

// Every player on the bus is listed with its own name, and the one heard to
// start playing last is known as such; a player that quits leaves the list.
TEST_F(SessionMprisPlayersTest, ListsEveryPlayerWithItsIdentityAndWhoPlayedLast)
{
    player.setIdentity(QStringLiteral("Spotify"), QStringLiteral("spotify"));
    SessionMprisPlayers players(client);
    (void)players.players();

    // This one starts after the players were first asked for.
    StandInMprisPlayer other;
    other.setIdentity(QStringLiteral("Rhythmbox"), QStringLiteral("org.gnome.Rhythmbox3"));
    other.setStatus(QStringLiteral("Paused"));
    QDBusConnection otherServer = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-mpris-other"));
    ASSERT_TRUE(otherServer.registerVirtualObject("/org/mpris/MediaPlayer2", &other));
    const QString otherName = QStringLiteral("org.mpris.MediaPlayer2.rhythmbox");
    ASSERT_TRUE(otherServer.registerService(otherName));

    const auto find = [&](const QString& name) -> std::optional<MprisPlayers::Player> {
        for (const MprisPlayers::Player& p : players.players()) {
            if (p.busName == name)
                return p;
        }
        return std::nullopt;
    };
    ASSERT_TRUE(eventually([&] {
        const auto a = find(busName), b = find(otherName);
        return a && b && a->status == "Playing" && b->status == "Paused" && !b->identity.isEmpty();
    }, 5000));
    EXPECT_EQ(find(otherName)->identity, QStringLiteral("Rhythmbox"));
    EXPECT_EQ(find(otherName)->desktopEntry, QStringLiteral("org.gnome.Rhythmbox3"));
    EXPECT_GT(find(busName)->lastPlayed, 0u);
    EXPECT_FALSE(players.isRunning(QStringLiteral("org.mpris.MediaPlayer2.absent"))) << "only the players listed run";
    EXPECT_EQ(find(otherName)->lastPlayed, 0u) << "never heard playing";

    other.announceStatus(otherServer, QStringLiteral("Playing"));
    ASSERT_TRUE(eventually([&] { return find(otherName)->status == "Playing"; }, 5000));
    EXPECT_GT(find(otherName)->lastPlayed, find(busName)->lastPlayed);

    ASSERT_TRUE(otherServer.unregisterService(otherName));
    EXPECT_TRUE(eventually([&] { return !find(otherName); }, 5000));
    EXPECT_TRUE(find(busName));
    QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-mpris-other"));
}

// A name that passes to another program (the bus lets a second instance
// take it over) is that program's player: read afresh, not kept as the
// first owner's.
TEST_F(SessionMprisPlayersTest, ANameThatChangesOwnerIsReadAgain)
{
    const QString shared = QStringLiteral("org.mpris.MediaPlayer2.shared");
    StandInMprisPlayer first;
    first.setIdentity(QStringLiteral("First"), QStringLiteral("first"));
    QDBusConnection firstServer = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-mpris-first"));
    ASSERT_TRUE(firstServer.registerVirtualObject("/org/mpris/MediaPlayer2", &first));
    ASSERT_TRUE(firstServer.interface()
                    ->registerService(shared, QDBusConnectionInterface::DontQueueService,
                                      QDBusConnectionInterface::AllowReplacement)
                    .isValid());
    SessionMprisPlayers players(client);
    const auto identity = [&]() -> QString {
        for (const MprisPlayers::Player& p : players.players()) {
            if (p.busName == shared)
                return p.identity;
        }
        return {};
    };
    ASSERT_TRUE(eventually([&] { return identity() == QStringLiteral("First"); }, 5000));

    StandInMprisPlayer second;
    second.setIdentity(QStringLiteral("Second"), QStringLiteral("second"));
    QDBusConnection secondServer = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-mpris-second"));
    ASSERT_TRUE(secondServer.registerVirtualObject("/org/mpris/MediaPlayer2", &second));
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> taken = secondServer.interface()->registerService(
        shared, QDBusConnectionInterface::ReplaceExistingService, QDBusConnectionInterface::DontAllowReplacement);
    ASSERT_EQ(taken.value(), QDBusConnectionInterface::ServiceRegistered);
    EXPECT_TRUE(eventually([&] { return identity() == QStringLiteral("Second"); }, 5000));
    QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-mpris-second"));
    QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-mpris-first"));
}
