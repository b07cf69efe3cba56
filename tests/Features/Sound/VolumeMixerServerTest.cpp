#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Defaults.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Sound/SoundSettings.h"
#include "Features/Sound/VolumeMixerService.h"
#include "Platform/Audio/PulseAudioConnection.h"
#include "Platform/Audio/PulseAudioSoundServer.h"
#include "Platform/Hardware/Processes/ProcProcessIdentities.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/PlayingStream.h"
#include "Support/PrivateSoundServer.h"
#include "Support/RequireServer.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using Features::Sound::VolumeMixerService;

namespace {

// A mixer on a private sound server playing two streams of one program
// under two names, as a browser's two tabs might.
struct TwoNamedStreams : ::testing::Test {
    void SetUp() override
    {
        REQUIRE_SERVER(server);
        server.becomeTheServerOf(environment);
        sound = std::make_unique<Platform::Linux::PulseAudioSoundServer>(
            std::make_shared<Platform::Linux::PulseAudioConnection>());
        radio = std::make_unique<PlayingStream>(server, QStringList{QStringLiteral("application.name=Radio")});
        podcast = std::make_unique<PlayingStream>(server, QStringList{QStringLiteral("application.name=Podcast")});
    }

    // The stream of that name as the server has it now.
    std::optional<Platform::SoundStream> stream(const QString& name)
    {
        const std::optional<Platform::SoundSnapshot> snapshot = sound->read();
        for (const Platform::SoundStream& each : snapshot ? snapshot->streams : QList<Platform::SoundStream>{})
            if (each.applicationName == name)
                return each;
        return std::nullopt;
    }
    int serverPercent(const QString& name)
    {
        const std::optional<Platform::SoundStream> found = stream(name);
        return found && found->level() ? qRound(*found->level() * 100) : -1;
    }
    // Another mixer sets the stream's volume, as pactl does.
    void setOutside(const QString& name, int percent)
    {
        QProcess pactl;
        pactl.setProcessEnvironment(server.clientEnvironment());
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("set-sink-input-volume"),
                                              QString::number(stream(name)->index), QString::number(percent) + u'%'});
        ASSERT_TRUE(pactl.waitForFinished(5000));
        ASSERT_EQ(pactl.exitCode(), 0);
    }
    QString shownPercent(VolumeMixerService& mixer, const QString& app) { return mixer.rowState(app).percentText(); }

    PrivateSoundServer server;
    ScopedEnvironment environment;
    std::unique_ptr<Platform::Linux::PulseAudioSoundServer> sound;
    std::unique_ptr<PlayingStream> radio;
    std::unique_ptr<PlayingStream> podcast;
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Sound::SoundSettings settings{defaults};
    QTemporaryDir folder;
    Core::SystemStateRecord record{folder.filePath(QStringLiteral("state.json"))};
    Core::SharedTick tick;
};

} // namespace

TEST_F(TwoNamedStreams, TheMixerShowsAndSetsTheServersOwnLevelsAndNeverWritesOneNobodyMoved)
{
    VolumeMixerService mixer(tick, *sound, settings, record, {});
    mixer.start(0.1);
    // Told apart by the names they give, not as one program.
    ASSERT_TRUE(eventually([&] { return mixer.apps().size() == 2; }, 5000)) << mixer.apps().size();
    EXPECT_EQ(mixer.apps()[0].key, QStringLiteral("Podcast"));
    EXPECT_EQ(mixer.apps()[1].key, QStringLiteral("Radio"));

    setOutside(QStringLiteral("Radio"), 83);
    EXPECT_TRUE(eventually([&] { return shownPercent(mixer, QStringLiteral("Radio")) == QStringLiteral("83%"); }, 5000))
        << shownPercent(mixer, QStringLiteral("Radio")).toStdString();

    mixer.setVolume(0.5f, QStringLiteral("Radio"));
    EXPECT_TRUE(eventually([&] { return serverPercent(QStringLiteral("Radio")) == 50; }, 5000));
    EXPECT_EQ(serverPercent(QStringLiteral("Podcast")), 100) << "the other name keeps its own level";

    // Changes from outside stay as made.
    setOutside(QStringLiteral("Radio"), 70);
    EXPECT_TRUE(eventually([&] { return shownPercent(mixer, QStringLiteral("Radio")) == QStringLiteral("70%"); }, 5000));
    setOutside(QStringLiteral("Podcast"), 40);
    EXPECT_TRUE(eventually([&] { return shownPercent(mixer, QStringLiteral("Podcast")) == QStringLiteral("40%"); }, 5000));
    // Seen after Radio's change: a whole pass ran since, and wrote nothing.
    EXPECT_EQ(serverPercent(QStringLiteral("Radio")), 70);
    EXPECT_EQ(serverPercent(QStringLiteral("Podcast")), 40);

    mixer.releaseNow();
    EXPECT_EQ(serverPercent(QStringLiteral("Radio")), 70) << "nothing put back at stop";
}

// A program with no window of its own and no icon on its stream, as pacat
// plays here, is drawn from the desktop entry that runs its executable,
// found through the process the stream names.
TEST_F(TwoNamedStreams, AProgramWithoutAWindowIsTheEntryThatRunsItsExecutable)
{
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    ASSERT_TRUE(QDir().mkpath(applications));
    QFile entry(applications + QStringLiteral("/org.example.Player.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Player\nExec=pacat %U\nIcon=audio-headphones\n");
    entry.close();
    Platform::Linux::ProcProcessIdentities identities;
    VolumeMixerService mixer(tick, *sound, settings, record, {.identities = &identities});
    mixer.start(0.1);
    ASSERT_TRUE(eventually([&] { return mixer.apps().size() == 2; }, 5000)) << mixer.apps().size();
    for (const VolumeMixerService::App& app : mixer.apps()) {
        EXPECT_EQ(app.desktopId, QStringLiteral("org.example.Player")) << app.key.toStdString();
        EXPECT_TRUE(app.iconName.isEmpty()) << "pacat names no icon";
    }
}
