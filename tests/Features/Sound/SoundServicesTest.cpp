#include "Core/Settings/Defaults.h"
#include "Features/Sound/AudioPriorityService.h"
#include "Features/Sound/HeadphoneGuard.h"
#include "Features/Sound/SoundSettings.h"
#include "Features/Sound/SoundSwitcher.h"
#include "Platform/Audio/Fake/FakeSoundServer.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

using namespace Features::Sound;

namespace {

Platform::SoundDevice output(quint32 id, const char* uid, const char* bus, const char* portKind, float level = 0.8f)
{
    Platform::SoundDevice device;
    device.id = id;
    device.uid = QString::fromLatin1(uid);
    device.name = QString::fromLatin1(uid).toUpper();
    device.bus = QString::fromLatin1(bus);
    device.activePortKind = QString::fromLatin1(portKind);
    device.level = level;
    device.channelVolumes = {52000, 52000};
    return device;
}

Platform::SoundSnapshot withDefault(QList<Platform::SoundDevice> outputs, const char* uid)
{
    Platform::SoundSnapshot snapshot;
    snapshot.outputs = std::move(outputs);
    snapshot.defaultOutputUid = QString::fromLatin1(uid);
    return snapshot;
}

Platform::SoundStream stream(quint32 index, quint32 device, const char* applicationId)
{
    Platform::SoundStream made;
    made.index = index;
    made.device = device;
    made.applicationId = QString::fromLatin1(applicationId);
    made.applicationName = made.applicationId;
    return made;
}

struct SoundRig {
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    SoundSettings settings{defaults};
    Platform::Fake::FakeSoundServer server;
};

// A guard with a short settle and its decisions kept, started once its first
// read, the route it starts from, has landed.
struct GuardRig : SoundRig {
    HeadphoneGuard guard{server, [] { return 0.2f; }, 20};
    QList<bool> decisions;

    bool startOn(const Platform::SoundSnapshot& snapshot)
    {
        server.state = snapshot;
        guard.didEvaluate = [this](bool lowered) { decisions.append(lowered); };
        if (!guard.start())
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(60);
        QCoreApplication::processEvents();
        return true;
    }
};

} // namespace

TEST(HeadphoneGuard, LowersTheSpeakersOnceAfterABurstWhenHeadphonesGoAndNeverAtStart)
{
    GuardRig rig;
    const Platform::SoundDevice buds = output(1, "buds", "bluetooth", "headset");
    const Platform::SoundDevice speakers = output(2, "speakers", "pci", "speaker");
    // The starting route is the speakers: nothing is lowered for it.
    ASSERT_TRUE(rig.startOn(withDefault({buds, speakers}, "speakers")));
    EXPECT_TRUE(rig.server.writes().isEmpty());

    // Onto the headphones: a change, but from speakers, so nothing lowers.
    rig.server.change(withDefault({buds, speakers}, "buds"));
    ASSERT_TRUE(eventually([&] { return rig.decisions.size() == 1; }));
    EXPECT_FALSE(rig.decisions.last());

    // The headphones disconnect, in a burst of changes: one decision, lowered to 20 %.
    for (int i = 0; i < 3; ++i)
        rig.server.change(withDefault({speakers}, "speakers"));
    ASSERT_TRUE(eventually([&] { return rig.decisions.size() == 2; }));
    EXPECT_TRUE(rig.decisions.last());
    EXPECT_TRUE(eventually([&] { return rig.server.writes() == QStringList{"level output speakers 0.20"}; }));
    QThread::msleep(60);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.decisions.size(), 2);

    // A change that leaves the route as it was is no decision.
    const int reads = rig.server.reads();
    rig.server.change(withDefault({speakers}, "speakers"));
    ASSERT_TRUE(eventually([&] { return rig.server.reads() == reads + 1; }));
    QThread::msleep(20);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.decisions.size(), 2);

    // Stopped before a change settles: nothing happens.
    rig.server.change(withDefault({buds, speakers}, "buds"));
    rig.guard.stop();
    QThread::msleep(60);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.decisions.size(), 2);
}

TEST(HeadphoneGuard, SpeakersWhoseLevelIsUnknownAreLeftAlone)
{
    GuardRig rig;
    const Platform::SoundDevice buds = output(1, "buds", "bluetooth", "headset");
    Platform::SoundDevice speakers = output(2, "speakers", "pci", "speaker");
    speakers.level.reset();
    ASSERT_TRUE(rig.startOn(withDefault({buds, speakers}, "buds")));

    rig.server.change(withDefault({speakers}, "speakers"));
    ASSERT_TRUE(eventually([&] { return rig.decisions.size() == 1; }));
    EXPECT_TRUE(rig.decisions.last());
    QThread::msleep(40);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.server.writes().isEmpty());
}

TEST(SoundWatchers, AServerThatCannotBeFollowedLeavesTheGuardAndPriorityOff)
{
    SoundRig rig;
    rig.server.state = withDefault({}, "");
    rig.server.refusesWatching = true;
    HeadphoneGuard guard(rig.server, [] { return 0.2f; });
    AudioPriorityService priority(rig.server, rig.settings);
    EXPECT_FALSE(guard.start());
    EXPECT_FALSE(guard.isRunning());
    EXPECT_FALSE(priority.start());
    EXPECT_FALSE(priority.isRunning());
}

TEST(AudioPriorityService, SwitchesNothingAtStartThenMovesToAPreferredDeviceThatConnects)
{
    SoundRig rig;
    rig.settings.setPriorityList({{"dac", "DAC"}, {"speakers", "Speakers"}}, false);
    const Platform::SoundDevice speakers = output(1, "speakers", "pci", "speaker");
    const Platform::SoundDevice dac = output(2, "dac", "usb", "");
    rig.server.state = withDefault({speakers}, "speakers");
    qint64 now = 1000;
    AudioPriorityService service(rig.server, rig.settings, [&] { return now; }, 10);
    QList<std::optional<QString>> outputs;
    service.didSettle = [&](Platform::SoundDeviceKind kind, const std::optional<QString>& target) {
        if (kind == Platform::SoundDeviceKind::output)
            outputs.append(target);
    };
    ASSERT_TRUE(service.start());
    QThread::msleep(30);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.server.writes().isEmpty());

    now = 2000;
    rig.server.change(withDefault({speakers, dac}, "speakers"));
    ASSERT_TRUE(eventually([&] { return outputs.size() == 1; }));
    EXPECT_EQ(outputs.last(), "dac");
    EXPECT_EQ(rig.server.writes(), QStringList{"default output dac"});

    // The person picks the speakers: left alone.
    now = 3000;
    rig.server.change(withDefault({speakers, dac}, "speakers"));
    ASSERT_TRUE(eventually([&] { return outputs.size() == 2; }));
    EXPECT_EQ(outputs.last(), std::nullopt);
    service.stop();
    EXPECT_FALSE(service.isRunning());
}

TEST(SoundSwitcher, CyclingMovesUnpinnedStreamsAndTheMicrophoneToggleReadsItsStateBack)
{
    Platform::Fake::FakeSoundServer server;
    const Platform::SoundDevice desk = output(1, "desk", "usb", "");
    const Platform::SoundDevice studio = output(2, "studio", "usb", "");
    Platform::SoundDevice microphone = output(3, "mic", "usb", "");
    microphone.name = "Desk Mic";
    microphone.isMuted = false;
    Platform::SoundSnapshot snapshot = withDefault({desk, studio}, "studio");
    snapshot.inputs = {microphone};
    snapshot.streams = {stream(7, 2, "org.example.Player"), stream(8, 2, "org.example.Call")};
    snapshot.defaultInputUid = "mic";
    server.state = snapshot;

    const auto target = SoundSwitcher::cycleNow(server, {{"org.example.Call", "studio"}});
    ASSERT_TRUE(target);
    EXPECT_EQ(target->uid, "desk");
    EXPECT_EQ(server.writes(), (QStringList{"default output desk", "move 7 desk"}));

    const auto muted = SoundSwitcher::toggleMicrophoneNow(server);
    ASSERT_TRUE(muted);
    EXPECT_EQ(muted->name, "Desk Mic");
    EXPECT_TRUE(muted->muted);
    EXPECT_EQ(SoundSwitcher::toggleMicrophoneNow(server)->muted, false);

    // One output: nowhere to go. A microphone without a mute: nothing toggles.
    snapshot.outputs = {desk};
    snapshot.inputs[0].isMuted.reset();
    server.state = snapshot;
    EXPECT_EQ(SoundSwitcher::cycleNow(server, {}), std::nullopt);
    EXPECT_EQ(SoundSwitcher::toggleMicrophoneNow(server), std::nullopt);
}
