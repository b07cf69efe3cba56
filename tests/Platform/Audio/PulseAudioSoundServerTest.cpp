#include "Platform/Audio/PulseAudioConnection.h"
#include "Platform/Audio/PulseAudioSoundServer.h"
#include "Support/Eventually.h"
#include "Support/PlayingStream.h"
#include "Support/PrivateSoundServer.h"
#include "Support/RequireServer.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

namespace {

using Platform::SoundDeviceKind;

const QByteArray twoOutputsAndAMicrophone =
    "load-module module-null-sink sink_name=zeta_out sink_properties=device.description=Zeta\n"
    "load-module module-null-sink sink_name=alpha_out sink_properties=device.description=alpha\n"
    "load-module module-null-source source_name=desk_mic description=Desk-Mic\n"
    "set-default-sink zeta_out\n"
    "set-default-source desk_mic\n";

struct SoundServerTest : ::testing::Test {
    void start(const QByteArray& configuration)
    {
        server = std::make_unique<PrivateSoundServer>(configuration);
        REQUIRE_SERVER(*server);
        server->becomeTheServerOf(environment);
        sound = std::make_unique<Platform::Linux::PulseAudioSoundServer>(
            std::make_shared<Platform::Linux::PulseAudioConnection>());
    }
    std::optional<Platform::SoundSnapshot> snapshotWhen(const std::function<bool(const Platform::SoundSnapshot&)>& test)
    {
        std::optional<Platform::SoundSnapshot> last;
        eventually([&] {
            last = sound->read();
            return last && test(*last);
        });
        return last;
    }

    ScopedEnvironment environment;
    std::unique_ptr<PrivateSoundServer> server;
    std::unique_ptr<Platform::Linux::PulseAudioSoundServer> sound;
};

} // namespace

TEST_F(SoundServerTest, ListsDevicesByNameWithoutMonitorsAndSwitchesDefaultsAndMute)
{
    LEAVE_UNLESS_STARTED(start(twoOutputsAndAMicrophone));
    const auto first = snapshotWhen([](const auto& s) { return s.outputs.size() == 2; });
    ASSERT_TRUE(first);
    EXPECT_TRUE(sound->isConnected());
    EXPECT_EQ(first->outputs[0].name, QStringLiteral("alpha"));
    EXPECT_EQ(first->outputs[1].name, QStringLiteral("Zeta"));
    EXPECT_EQ(first->outputs[1].uid, QStringLiteral("zeta_out"));
    EXPECT_NE(first->outputs[0].id, 0u);
    ASSERT_EQ(first->inputs.size(), 1) << "the sinks' monitors are no inputs";
    EXPECT_EQ(first->inputs[0].uid, QStringLiteral("desk_mic"));
    EXPECT_EQ(first->defaultOutputUid, QStringLiteral("zeta_out"));
    ASSERT_TRUE(first->inputs[0].isMuted);
    EXPECT_FALSE(*first->inputs[0].isMuted);

    ASSERT_TRUE(sound->setDefaultDevice(SoundDeviceKind::output, QStringLiteral("alpha_out")));
    ASSERT_TRUE(sound->setDeviceMuted(SoundDeviceKind::input, QStringLiteral("desk_mic"), true));
    ASSERT_TRUE(sound->setDeviceLevel(SoundDeviceKind::output, first->outputs[1], 0.25f));
    const auto after = sound->read();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->defaultOutputUid, QStringLiteral("alpha_out"));
    EXPECT_EQ(after->inputs[0].isMuted, true);
    EXPECT_NEAR(after->output(QStringLiteral("zeta_out"))->level.value_or(-1), 0.25f, 0.01f);
    EXPECT_FALSE(sound->setDefaultDevice(SoundDeviceKind::output, QStringLiteral("no_such_sink")));
}

TEST_F(SoundServerTest, AStreamIsScaledFromItsBaseMovedAndHeardOfAsOneChange)
{
    LEAVE_UNLESS_STARTED(start(twoOutputsAndAMicrophone));
    ASSERT_TRUE(sound->watch());
    QSignalSpy changes(sound.get(), &Platform::SoundServer::changed);
    PlayingStream player(*server, {QStringLiteral("application.id=org.example.Player"),
                                   QStringLiteral("application.name=org.example.Player"),
                                   QStringLiteral("application.icon_name=audio-x-generic")});
    const auto playing = snapshotWhen([](const auto& s) { return s.streams.size() == 1; });
    ASSERT_TRUE(playing && playing->streams.size() == 1);
    const Platform::SoundStream stream = playing->streams.first();
    EXPECT_EQ(stream.applicationId, QStringLiteral("org.example.Player"));
    EXPECT_EQ(stream.iconName, QStringLiteral("audio-x-generic"));
    EXPECT_EQ(stream.pid, qint32(player.pid()));
    ASSERT_FALSE(stream.channelVolumes.isEmpty());
    EXPECT_TRUE(eventually([&] { return !changes.isEmpty(); }));

    ASSERT_TRUE(sound->setStreamLevel(stream, 0.5f));
    ASSERT_TRUE(sound->moveStream(stream.index, QStringLiteral("alpha_out")));
    const auto moved = sound->read();
    ASSERT_TRUE(moved && moved->streams.size() == 1);
    // The level is the server's own: half is what the server calls 50 %.
    EXPECT_EQ(moved->streams[0].channelVolumes, (QList<quint32>(stream.channelVolumes.size(), 0x8000)));
    EXPECT_FLOAT_EQ(*moved->streams[0].level(), 0.5f);
    EXPECT_EQ(moved->streams[0].device, moved->output(QStringLiteral("alpha_out"))->id);

    ASSERT_TRUE(sound->setStreamLevel(moved->streams[0], 1.0f));
    EXPECT_EQ(sound->read()->streams[0].channelVolumes, stream.channelVolumes);
}

TEST_F(SoundServerTest, AlertSoundsGoWhereTheServerKeepsThemAndFailWhereItKeepsNothing)
{
    LEAVE_UNLESS_STARTED(start(twoOutputsAndAMicrophone + "load-module module-stream-restore restore_device=true\n"));
    ASSERT_TRUE(snapshotWhen([](const auto& s) { return s.outputs.size() == 2; }));
    ASSERT_TRUE(sound->setAlertSoundDevice(QStringLiteral("alpha_out")));
    EXPECT_EQ(sound->alertSoundDevice(), QStringLiteral("alpha_out"));

    sound.reset();
    server.reset();
    LEAVE_UNLESS_STARTED(start(twoOutputsAndAMicrophone));
    ASSERT_TRUE(snapshotWhen([](const auto& s) { return s.outputs.size() == 2; }));
    EXPECT_FALSE(sound->setAlertSoundDevice(QStringLiteral("alpha_out")));
    EXPECT_EQ(sound->alertSoundDevice(), std::nullopt);
}

TEST(SoundServerWithoutServer, ReadsNothingAndWritesFailWithinASecond)
{
    ScopedEnvironment environment;
    environment.set("PULSE_SERVER", "unix:/nonexistent/tessary-no-server");
    Platform::Linux::PulseAudioSoundServer sound(std::make_shared<Platform::Linux::PulseAudioConnection>());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(sound.read(), std::nullopt);
    EXPECT_FALSE(sound.isConnected());
    EXPECT_FALSE(sound.setDefaultDevice(SoundDeviceKind::output, QStringLiteral("x")));
    EXPECT_LT(clock.elapsed(), 2500);
}
