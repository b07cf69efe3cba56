#include "Features/Palette/Rows/Commands/SystemSoundCommands.h"
#include "Platform/Audio/PulseAudioOutputDevices.h"
#include "Support/Eventually.h"
#include "Support/PrivateSoundServer.h"
#include "Support/RequireServer.h"
#include "Support/ScopedEnvironment.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// One line of `pactl` output for the server, trimmed.
QString pactlSays(const PrivateSoundServer& server, const QStringList& arguments)
{
    QProcess pactl;
    pactl.setProcessEnvironment(server.clientEnvironment());
    pactl.start(QStringLiteral("pactl"), arguments);
    pactl.waitForFinished(5000);
    return QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
}

} // namespace

// The palette's sound rows on a real server: mute, a volume step that
// unmutes, the microphone, and switching outputs, each read back by pactl.
TEST(PulseAudioOutputDevices, ThePalettesSoundRowsChangeWhatPactlReadsBack)
{
    PrivateSoundServer server("load-module module-null-sink sink_name=first_out sink_properties=device.description=First\n"
                              "load-module module-null-sink sink_name=second_out sink_properties=device.description=Second\n"
                              "load-module module-null-source source_name=desk_mic\n"
                              "set-default-sink first_out\n"
                              "set-default-source desk_mic\n");
    REQUIRE_SERVER(server);
    ScopedEnvironment environment;
    server.becomeTheServerOf(environment);
    if (QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        GTEST_SKIP() << "pactl is not installed";

    Platform::Linux::PulseAudioOutputDevices outputs;
    ASSERT_TRUE(eventually([&] { return outputs.current().size() == 2 && outputs.defaultInput(); }, 10000));
    const quint32 first = *outputs.defaultOutputDevice();
    ASSERT_TRUE(outputs.setVolume(0.5f, first));
    ASSERT_TRUE(eventually([&] { return pactlSays(server, {"get-sink-volume", "first_out"}).contains("50%"); }));

    Features::Palette::SystemSoundCommands sound(outputs, {});
    sound.toggleMute();
    EXPECT_TRUE(eventually([&] { return pactlSays(server, {"get-sink-mute", "first_out"}) == "Mute: yes"; }));
    // A step up unmutes and lands on the next sixteenth.
    sound.step(true);
    EXPECT_TRUE(eventually([&] { return pactlSays(server, {"get-sink-mute", "first_out"}) == "Mute: no"; }));
    EXPECT_TRUE(eventually([&] { return pactlSays(server, {"get-sink-volume", "first_out"}).contains("56%"); }));

    // The microphone row flips the default source.
    EXPECT_EQ(outputs.defaultInput()->uid, QStringLiteral("desk_mic"));
    ASSERT_TRUE(outputs.setInputMuted(QStringLiteral("desk_mic"), true));
    EXPECT_TRUE(eventually([&] { return pactlSays(server, {"get-source-mute", "desk_mic"}) == "Mute: yes"; }));
    Platform::Linux::PulseAudioOutputDevices reader;
    EXPECT_TRUE(eventually([&] { return reader.defaultInput() && reader.defaultInput()->isMuted == true; }));

    // An output row names its device by the server's name for it.
    const QList<Platform::AudioOutputDevice> devices = outputs.current();
    ASSERT_EQ(devices.size(), 2);
    ASSERT_TRUE(outputs.setDefaultOutputDevice(devices.last().id));
    EXPECT_TRUE(eventually([&] { return pactlSays(server, {"get-default-sink"}) == devices.last().uid; }));
}
