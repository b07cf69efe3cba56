#include "Platform/Audio/CanberraEventSounds.h"
#include "Support/Eventually.h"
#include "Support/PrivateSoundServer.h"
#include "Support/RequireServer.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

// What the server is playing now, as pactl lists it.
QString playingOn(const PrivateSoundServer& server)
{
    QProcess pactl;
    pactl.setProcessEnvironment(server.clientEnvironment());
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    pactl.waitForFinished(2000);
    return QString::fromUtf8(pactl.readAllStandardOutput());
}

} // namespace

TEST(CanberraEventSounds, PlaysTheThemesSoundAsTessaryAndNothingForANameTheThemeLacks)
{
    PrivateSoundServer server;
    REQUIRE_SERVER(server);
    ScopedEnvironment environment;
    server.becomeTheServerOf(environment);

    Platform::Linux::CanberraEventSounds sounds;
    sounds.play(QStringLiteral("no-such-sound-in-any-theme"));
    sounds.play(QStringLiteral("complete"));
    QString playing;
    ASSERT_TRUE(eventually([&] {
        playing = playingOn(server);
        return playing.contains(QStringLiteral("event.id = \"complete\""));
    }, 5000)) << playing.toStdString();
    EXPECT_TRUE(playing.contains(QStringLiteral("application.name = \"Tessary\""))) << playing.toStdString();
    EXPECT_FALSE(playing.contains(QStringLiteral("no-such-sound"))) << playing.toStdString();
}

TEST(CanberraEventSounds, WithoutASoundServerPlayingNeitherWaitsNorFails)
{
    ScopedEnvironment environment;
    environment.set("PULSE_SERVER", "unix:/nonexistent/tessary-pulse");
    QElapsedTimer clock;
    clock.start();
    {
        Platform::Linux::CanberraEventSounds sounds;
        sounds.play(QStringLiteral("complete"));
        EXPECT_LT(clock.elapsed(), 50);
    }
}
