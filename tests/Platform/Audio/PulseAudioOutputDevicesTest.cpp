#include "Platform/Audio/PulseAudioOutputDevices.h"
#include "Support/Eventually.h"
#include "Support/PrivateSoundServer.h"
#include "Support/RequireServer.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <cmath>

// Two connections to one server: a volume one of them sets reaches the server
// and the other hears of it, as a person's change in another mixer would.
TEST(PulseAudioOutputDevices, AVolumeSetThroughOneConnectionIsReadBackThroughAnother)
{
    PrivateSoundServer server;
    REQUIRE_SERVER(server);
    ScopedEnvironment environment;
    server.becomeTheServerOf(environment);

    Platform::Linux::PulseAudioOutputDevices mover;
    ASSERT_TRUE(eventually([&] { return mover.defaultOutputDevice().value_or(0) != 0; }));
    const quint32 sink = *mover.defaultOutputDevice();
    const QList<Platform::AudioOutputDevice> listed = mover.current();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().id, sink);
    EXPECT_EQ(listed.first().name, QStringLiteral("Tessary-Test"));
    EXPECT_EQ(listed.first().uid, QStringLiteral("tessary_test_sink"));
    ASSERT_TRUE(mover.isVolumeSettable(sink));
    EXPECT_FALSE(mover.isVolumeSettable(sink + 1));

    ASSERT_TRUE(mover.setVolume(0.3f, sink));
    Platform::Linux::PulseAudioOutputDevices reader;
    const auto reads = [&](Platform::AudioOutputDevices& devices, float level) {
        const std::optional<float> volume = devices.volume(sink);
        return volume && std::abs(*volume - level) < 0.001f;
    };
    EXPECT_TRUE(eventually([&] { return reads(reader, 0.3f); }));

    // Beyond the top is clamped; the first connection hears the second's change.
    ASSERT_TRUE(reader.setVolume(1.7f, sink));
    EXPECT_TRUE(eventually([&] { return reads(mover, 1.0f); }));
}

// A watch hears of a change made elsewhere once the copy holds it, and
// nothing once dropped.
TEST(PulseAudioOutputDevices, AWatchHearsAnOutsideChangeOnceTheCopyHoldsIt)
{
    PrivateSoundServer server;
    REQUIRE_SERVER(server);
    ScopedEnvironment environment;
    server.becomeTheServerOf(environment);
    Platform::Linux::PulseAudioOutputDevices outputs;
    ASSERT_TRUE(eventually([&] { return outputs.defaultOutputDevice().value_or(0) != 0; }));
    const quint32 sink = *outputs.defaultOutputDevice();
    const auto setFromOutside = [&](int percent) {
        QProcess pactl;
        pactl.setProcessEnvironment(server.clientEnvironment());
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("set-sink-volume"), QStringLiteral("tessary_test_sink"),
                                              QString::number(percent) + u'%'});
        return pactl.waitForFinished(3000) && pactl.exitCode() == 0;
    };
    ASSERT_TRUE(setFromOutside(50));
    ASSERT_TRUE(eventually([&] { return std::abs(outputs.volume(sink).value_or(-1) - 0.5f) < 0.001f; }));

    QList<float> heard;
    std::unique_ptr<Platform::AudioOutputWatch> watch =
        outputs.watch([&] { heard.append(outputs.volume(sink).value_or(-1)); });
    ASSERT_TRUE(watch);
    ASSERT_TRUE(setFromOutside(20));
    ASSERT_TRUE(eventually([&] { return !heard.isEmpty(); }));
    EXPECT_NEAR(heard.first(), 0.2f, 0.001f);

    // Whatever else the server says of the change has come by now.
    eventually([] { return false; }, 300);
    const qsizetype before = heard.size();
    watch.reset();
    ASSERT_TRUE(setFromOutside(70));
    ASSERT_TRUE(eventually([&] { return std::abs(outputs.volume(sink).value_or(-1) - 0.7f) < 0.001f; }));
    eventually([] { return false; }, 300);
    EXPECT_EQ(heard.size(), before);
}
