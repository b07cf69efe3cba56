#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Defaults.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Sound/MixerLevel.h"
#include "Features/Sound/SoundSettings.h"
#include "Features/Sound/VolumeMixerService.h"
#include "Platform/Audio/Fake/FakeSoundServer.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cmath>

using namespace Features::Sound;

namespace {

// The beat, the settings, the state record and the server a mixer is made over.
struct MixerRig {
    Core::SharedTick tick;
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    SoundSettings settings{defaults};
    QTemporaryDir folder;
    Core::SystemStateRecord record{folder.filePath(QStringLiteral("state.json"))};
    Platform::Fake::FakeSoundServer server;
};

} // namespace

TEST(MixerLevel, HeldWithinTheCeilingSnappedToOneAndNamedByBand)
{
    struct Case {
        float requested;
        float ceiling;
        float level;
    } cases[] = {
        {0.98f, 1, 1}, {1.02f, 1, 1}, {1.5f, 1, 1}, {1.5f, 2, 1.5f}, {3, 2, 2}, {-0.2f, 1, 0}, {NAN, 2, 0}, {0.96f, 1, 0.96f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MixerLevel::set(c.requested, c.ceiling), c.level) << c.requested << " under " << c.ceiling;
    using Condition = MixerLevel::Condition;
    EXPECT_EQ(MixerLevel::condition(0.0005f), Condition::muted);
    EXPECT_EQ(MixerLevel::condition(0.5f), Condition::lowered);
    EXPECT_EQ(MixerLevel::condition(1.0005f), Condition::unity);
    EXPECT_EQ(MixerLevel::condition(1.2f), Condition::boosted);
}

TEST(VolumeMixerService, ALevelIsTheServersOwnWrittenOnlyWhenSetAndLeftAsItIsAtStop)
{
    MixerRig rig;
    Platform::Fake::FakeSoundServer& server = rig.server;
    Platform::SoundStream stream;
    stream.index = 4;
    stream.applicationId = QStringLiteral("org.example.Player");
    stream.applicationName = QStringLiteral("Player");
    stream.isPlaying = true;
    stream.channelVolumes = {54394, 54394}; // 83 % on the server's scale
    Platform::SoundSnapshot snapshot;
    snapshot.streams = {stream};
    server.state = snapshot;

    VolumeMixerService mixer(rig.tick, server, rig.settings, rig.record, {});
    mixer.start(60);
    ASSERT_TRUE(eventually([&] { return mixer.apps().size() == 1; }));
    EXPECT_EQ(mixer.apps().first().name, QStringLiteral("Player"));
    EXPECT_EQ(mixer.rowState(QStringLiteral("Player")).percentText(), QStringLiteral("83%"));
    EXPECT_TRUE(server.writes().isEmpty()) << "reading writes nothing";

    for (float level : {0.8f, 0.6f, 0.5f})
        mixer.setVolume(level, QStringLiteral("Player"));
    EXPECT_EQ(mixer.volume(QStringLiteral("Player")), 0.5f) << "shown as set at once";
    EXPECT_TRUE(eventually([&] { return server.snapshot().streams[0].channelVolumes.value(0) == 32768; }));

    // Someone else sets it: it stays, and the mixer shows it.
    const qsizetype writes = server.writes().size();
    Platform::SoundSnapshot outside = server.snapshot();
    outside.streams[0].channelVolumes = {45875, 45875};
    server.change(outside);
    EXPECT_TRUE(eventually([&] { return mixer.rowState(QStringLiteral("Player")).percentText() == QStringLiteral("70%"); }));
    EXPECT_EQ(server.writes().size(), writes);
    EXPECT_EQ(server.snapshot().streams[0].channelVolumes.value(0), 45875u);

    mixer.stop();
    EXPECT_TRUE(eventually([&] { return rig.record.read(QStringLiteral("streamVolumes")).isEmpty(); }));
    EXPECT_EQ(server.snapshot().streams[0].channelVolumes.value(0), 45875u) << "not put back: the level is the person's";
}

// No sound server: no apps, and the mixer says so rather than that none plays.
TEST(VolumeMixerService, SaysWhetherTheSoundServerAnswers)
{
    MixerRig rig;
    VolumeMixerService mixer(rig.tick, rig.server, rig.settings, rig.record, {});
    EXPECT_EQ(mixer.serverAnswers(), std::nullopt);
    mixer.start(0.05);
    ASSERT_TRUE(eventually([&] { return mixer.serverAnswers().has_value(); }));
    EXPECT_EQ(mixer.serverAnswers(), false);
    EXPECT_TRUE(mixer.apps().isEmpty());
    rig.server.change(Platform::SoundSnapshot{});
    EXPECT_TRUE(eventually([&] { return mixer.serverAnswers() == true; }));
    mixer.stop();
    EXPECT_EQ(mixer.serverAnswers(), std::nullopt);
}

// While no server is connected the beat sends no pass to the queue: it could
// only come back empty. A level set meanwhile is not kept for a later server.
TEST(VolumeMixerService, AsksNoServerWhileNoneIsConnected)
{
    MixerRig rig;
    VolumeMixerService mixer(rig.tick, rig.server, rig.settings, rig.record, {});
    mixer.start(0.01);
    EXPECT_EQ(mixer.serverAnswers(), false);
    mixer.setVolume(0.5f, QStringLiteral("Player"));
    QElapsedTimer beats;
    beats.start();
    eventually([&] { return beats.elapsed() > 30; }); // three beats
    EXPECT_EQ(rig.server.reads(), 0);

    rig.server.state = Platform::SoundSnapshot{};
    EXPECT_TRUE(eventually([&] { return mixer.serverAnswers() == true; }));
    EXPECT_GT(rig.server.reads(), 0);
    EXPECT_TRUE(rig.server.writes().isEmpty());
    mixer.stop();
}

TEST(VolumeMixerService, AFailedSwitchSaysWhichDeviceUntilAnySwitchSucceeds)
{
    MixerRig rig;
    SoundSettings& settings = rig.settings;
    Core::SystemStateRecord& record = rig.record;
    Platform::Fake::FakeSoundServer& server = rig.server;
    Platform::SoundDevice speakers;
    speakers.uid = QStringLiteral("speakers");
    speakers.name = QStringLiteral("Speakers");
    speakers.id = 1;
    Platform::SoundDevice screen = speakers;
    screen.uid = QStringLiteral("hdmi");
    screen.name = QStringLiteral("Screen");
    screen.id = 2;
    Platform::SoundSnapshot snapshot;
    snapshot.outputs = {speakers, screen};
    snapshot.defaultOutputUid = speakers.uid;
    server.state = snapshot;
    VolumeMixerService mixer(rig.tick, server, settings, record, {});
    mixer.start(60);
    ASSERT_TRUE(eventually([&] { return mixer.devices().outputs.size() == 2; }));

    mixer.selectOutputDevice(speakers);
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.writes().isEmpty()) << "the default already";

    server.refusesWrites = true;
    mixer.selectOutputDevice(screen);
    ASSERT_TRUE(eventually([&] { return mixer.lastError().has_value(); }));
    EXPECT_EQ(*mixer.lastError(), QStringLiteral("Could not switch to Screen"));
    server.refusesWrites = false;
    mixer.selectSystemOutputDevice(screen);
    EXPECT_TRUE(eventually([&] { return !mixer.lastError(); }));
    EXPECT_TRUE(eventually([&] { return mixer.devices().alertSounds == QStringLiteral("hdmi"); }));
    mixer.stop();
}

TEST(VolumeMixerService, UnmutingGivesBackTheLevelRememberedAtTheMute)
{
    MixerRig rig;
    rig.server.state = Platform::SoundSnapshot{};
    VolumeMixerService mixer(rig.tick, rig.server, rig.settings, rig.record, {});
    const QString app = QStringLiteral("org.example.Player");
    mixer.toggleMute(app);
    EXPECT_EQ(mixer.volume(app), 0.0f);
    mixer.toggleMute(app);
    EXPECT_EQ(mixer.volume(app), 1.0f);
    mixer.setVolume(0.4f, app);
    mixer.toggleMute(app);
    EXPECT_EQ(mixer.volume(app), 0.0f);
    mixer.toggleMute(app);
    EXPECT_FLOAT_EQ(mixer.volume(app), 0.4f);
    // Dragged to silence, the memory of the last mute still holds.
    mixer.setVolume(0.0f, app);
    mixer.toggleMute(app);
    EXPECT_FLOAT_EQ(mixer.volume(app), 0.4f);
    mixer.resetVolume(app);
    mixer.setVolume(0.0f, app);
    mixer.toggleMute(app);
    EXPECT_EQ(mixer.volume(app), 1.0f);
}
