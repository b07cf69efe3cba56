#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Sound/SoundSwitcher.h"
#include "Features/Sound/StreamVolumes.h"
#include "Platform/Audio/PulseAudioConnection.h"
#include "Platform/Audio/PulseAudioSoundServer.h"
#include "Support/Eventually.h"
#include "Support/PlayingStream.h"
#include "Support/PrivateSoundServer.h"
#include "Support/RequireServer.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

using Features::Sound::StreamVolumes;

namespace {

const QByteArray twoOutputs =
    "load-module module-null-sink sink_name=zeta_out sink_properties=device.description=Zeta\n"
    "load-module module-null-sink sink_name=alpha_out sink_properties=device.description=alpha\n"
    "set-default-sink zeta_out\n";
const QString player = QStringLiteral("org.example.Player");

struct MixerServer : ::testing::Test {
    void start(const QByteArray& configuration = twoOutputs)
    {
        server = std::make_unique<PrivateSoundServer>(configuration);
        REQUIRE_SERVER(*server);
        server->becomeTheServerOf(environment);
        sound = std::make_unique<Platform::Linux::PulseAudioSoundServer>(
            std::make_shared<Platform::Linux::PulseAudioConnection>());
    }
    // The one stream of the player, once the server lists it.
    std::optional<Platform::SoundStream> stream(quint32 notIndex = quint32(-1))
    {
        std::optional<Platform::SoundStream> found;
        eventually([&] {
            const auto snapshot = sound->read();
            for (const Platform::SoundStream& each : snapshot ? snapshot->streams : QList<Platform::SoundStream>{})
                if (each.applicationId == player && each.index != notIndex)
                    found = each;
            return found.has_value();
        });
        return found;
    }
    QMap<QString, QString> route(const QMap<QString, QString>& pins = {})
    {
        Platform::SoundSnapshot snapshot = *sound->read();
        return volumes->route(snapshot, pins);
    }

    ScopedEnvironment environment;
    QTemporaryDir folder;
    std::unique_ptr<PrivateSoundServer> server;
    std::unique_ptr<Platform::Linux::PulseAudioSoundServer> sound;
    std::unique_ptr<Core::SystemStateRecord> record =
        std::make_unique<Core::SystemStateRecord>(folder.filePath(QStringLiteral("system-state.json")));
    std::unique_ptr<StreamVolumes> volumes;
};

} // namespace

TEST_F(MixerServer, ALevelIsTheServersOwnAndAPinIsTakenBackWholly)
{
    LEAVE_UNLESS_STARTED(start());
    volumes = std::make_unique<StreamVolumes>(*sound, *record);
    PlayingStream playing(*server, player);
    ASSERT_TRUE(stream());

    Platform::SoundSnapshot snapshot = *sound->read();
    EXPECT_TRUE(volumes->setLevel(snapshot, player, 0.5f));
    EXPECT_EQ(stream()->channelVolumes, QList<quint32>(stream()->channelVolumes.size(), 0x8000)) << "the server's 50 %";
    EXPECT_FALSE(volumes->hasRecord()) << "a level is no change to put back";

    const quint32 alpha = sound->read()->output(QStringLiteral("alpha_out"))->id;
    const quint32 zeta = sound->read()->output(QStringLiteral("zeta_out"))->id;
    EXPECT_TRUE(route({{player, QStringLiteral("alpha_out")}}).isEmpty());
    EXPECT_EQ(stream()->device, alpha);
    EXPECT_EQ(QFile(record->path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions{});
    EXPECT_TRUE(volumes->hasRecord());
    EXPECT_TRUE(route({{player, QStringLiteral("alpha_out")}}).isEmpty());
    EXPECT_EQ(stream()->device, alpha) << "routed again, it stays";
    // Unpinned it follows the default again, and its level is as it was set.
    EXPECT_TRUE(route().isEmpty());
    EXPECT_EQ(stream()->device, zeta);
    EXPECT_FALSE(volumes->hasRecord());
    EXPECT_FLOAT_EQ(*stream()->level(), 0.5f);
}

// Run only as the child of the test below: pins the player, then dies at once.
TEST(StreamVolumesChild, MovesThePlayerThenIsKilled)
{
    const QByteArray recordPath = qgetenv("TESSARY_TEST_STATE_RECORD");
    if (recordPath.isEmpty())
        GTEST_SKIP() << "Only run by MixerServer.MovedStreamsComeBackAtTheNextLaunchAfterTheHolderWasKilled";
    Platform::Linux::PulseAudioSoundServer sound(std::make_shared<Platform::Linux::PulseAudioConnection>());
    Core::SystemStateRecord record{QString::fromUtf8(recordPath)};
    StreamVolumes volumes(sound, record);
    ASSERT_TRUE(eventually([&] { return sound.read().has_value(); }));
    Platform::SoundSnapshot snapshot = *sound.read();
    ASSERT_TRUE(volumes.route(snapshot, {{player, QStringLiteral("alpha_out")}}).isEmpty());
    ::raise(SIGKILL);
}

TEST_F(MixerServer, MovedStreamsComeBackAtTheNextLaunchAfterTheHolderWasKilled)
{
    LEAVE_UNLESS_STARTED(start());
    PlayingStream playing(*server, player);
    ASSERT_TRUE(stream());

    QProcess holder;
    QProcessEnvironment holderEnvironment = server->clientEnvironment();
    holderEnvironment.insert(QStringLiteral("TESSARY_TEST_STATE_RECORD"), record->path());
    holder.setProcessEnvironment(holderEnvironment);
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=StreamVolumesChild.MovesThePlayerThenIsKilled")});
    ASSERT_TRUE(holder.waitForFinished(20000));
    EXPECT_EQ(holder.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(stream()->device, sound->read()->output(QStringLiteral("alpha_out"))->id) << "left moved by the killed holder";

    volumes = std::make_unique<StreamVolumes>(*sound, *record);
    ASSERT_TRUE(volumes->hasRecord());
    volumes->release();
    EXPECT_EQ(stream()->device, sound->read()->output(QStringLiteral("zeta_out"))->id);
    EXPECT_FALSE(volumes->hasRecord());
}

TEST_F(MixerServer, CyclingTakesTheStreamsAlongButNotAPinnedAppsAndTheMicrophoneToggles)
{
    LEAVE_UNLESS_STARTED(start(twoOutputs + "load-module module-null-source source_name=desk_mic description=Desk-Mic\n"
                       "set-default-source desk_mic\n"));
    volumes = std::make_unique<StreamVolumes>(*sound, *record);
    const QString call = QStringLiteral("org.example.Call");
    const QMap<QString, QString> pins{{call, QStringLiteral("alpha_out")}};
    PlayingStream playing(*server, player);
    PlayingStream calling(*server, call);
    ASSERT_TRUE(eventually([&] { return sound->read() && sound->read()->streams.size() == 2; }));
    ASSERT_TRUE(route(pins).isEmpty());

    // Zeta is the default: the next output by name wraps to alpha, then back.
    const auto first = Features::Sound::SoundSwitcher::cycleNow(*sound, pins);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->uid, QStringLiteral("alpha_out"));
    const auto second = Features::Sound::SoundSwitcher::cycleNow(*sound, pins);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->uid, QStringLiteral("zeta_out"));
    const auto after = sound->read();
    EXPECT_EQ(after->defaultOutputUid, QStringLiteral("zeta_out"));
    for (const Platform::SoundStream& each : after->streams)
        EXPECT_EQ(each.device, after->output(each.applicationId == player ? QStringLiteral("zeta_out")
                                                                            : QStringLiteral("alpha_out"))->id)
            << each.applicationId.toStdString();

    const auto muted = Features::Sound::SoundSwitcher::toggleMicrophoneNow(*sound);
    ASSERT_TRUE(muted);
    EXPECT_EQ(muted->name, QStringLiteral("Desk-Mic"));
    EXPECT_TRUE(muted->muted);
    EXPECT_FALSE(Features::Sound::SoundSwitcher::toggleMicrophoneNow(*sound)->muted);
    volumes->release();
}
