// Play/pause sent through the media service to a stand-in player on a private
// session bus, from the call to the player's answer, beside `playerctl
// play-pause` reaching the same player, in turns.
#include "Features/Media/MediaService.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/SessionMprisPlayers.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Support/PairedRuns.h"
#include "Support/PrivateBus.h"
#include "Support/StandInMprisPlayer.h"

#include <QDBusConnection>
#include <QEventLoop>
#include <QTimer>
#include <QStandardPaths>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The session bus's players, counting the answers that came back.
class CountedPlayers : public Platform::MprisPlayers {
public:
    explicit CountedPlayers(QDBusConnection bus)
        : m_players(std::move(bus))
    {
    }
    bool isRunning(const QString& busName) override { return m_players.isRunning(busName); }
    void follow(const QStringList& busNames) override { m_players.follow(busNames); }
    QList<Player> players() override { return m_players.players(); }
    void call(const QString& busName, const QString& method, Done done) override
    {
        m_players.call(busName, method, [this, done](Reply reply) {
            answers += reply.outcome == Reply::Outcome::answered;
            done(reply);
            if (answered)
                answered();
        });
    }
    void read(const QString& busName, Done done) override { m_players.read(busName, std::move(done)); }

    int answers = 0;
    std::function<void()> answered;

private:
    Platform::Linux::SessionMprisPlayers m_players;
};

} // namespace

static void PlayPauseBesidePlayerctl(benchmark::State& state)
{
    PrivateBus bus;
    const QString playerctl = QStandardPaths::findExecutable(QStringLiteral("playerctl"));
    if (bus.address().isEmpty() || playerctl.isEmpty()) {
        state.SkipWithError("needs dbus-daemon and playerctl");
        return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8().constData(), 1);

    // The player answers on a thread of its own while this one waits for playerctl.
    QThread playerThread;
    playerThread.start();
    StandInMprisPlayer player;
    player.moveToThread(&playerThread);
    QDBusConnection server = QDBusConnection::connectToBus(bus.address(), QStringLiteral("bench-mpris-player"));
    server.registerVirtualObject(QStringLiteral("/org/mpris/MediaPlayer2"), &player);
    server.registerService(QStringLiteral("org.mpris.MediaPlayer2.spotify"));

    CountedPlayers players(QDBusConnection::connectToBus(bus.address(), QStringLiteral("bench-mpris-client")));
    // With a player on the bus, the command goes over MPRIS whether media keys could be posted or not.
    Platform::Backends& platform = Platform::Backends::current();
    Features::Media::MediaService service(players, platform.input().inputTapMaker(),
                                          platform.permissions().permissionProbe(), platform.input().mediaKeyGrabs());

    bool failed = false;
    const auto ours = [&] {
        return Bench::timeInProcess([&] {
            QEventLoop loop;
            players.answered = [&loop] { loop.quit(); };
            QTimer::singleShot(5000, &loop, &QEventLoop::quit);
            service.send(Features::Media::MediaCommand::playPause, [&](const QString&) { failed = true; });
            loop.exec();
        });
    };
    const auto anchor = [&] {
        return Bench::timeProgram(playerctl, {QStringLiteral("--player=spotify"), QStringLiteral("play-pause")});
    };
    ours();
    anchor();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, anchor, std::max(Bench::wantedPairs(), 20));
    const qsizetype reached = player.calls().count(QStringLiteral("PlayPause"));
    server.unregisterService(QStringLiteral("org.mpris.MediaPlayer2.spotify"));
    server.unregisterObject(QStringLiteral("/org/mpris/MediaPlayer2"));
    QDBusConnection::disconnectFromBus(QStringLiteral("bench-mpris-player"));
    QDBusConnection::disconnectFromBus(QStringLiteral("bench-mpris-client"));
    playerThread.quit();
    playerThread.wait();
    if (failed || reached < qsizetype(2 * pairs.ours.size())) {
        state.SkipWithError("a play/pause did not reach the player");
        return;
    }
    Bench::reportPairs("PlayPause to a player on the session bus", "playerctl play-pause", pairs,
                       {0.2, std::nullopt, "time <= 1/5 of playerctl"}, "warm");
}
BENCHMARK(PlayPauseBesidePlayerctl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
