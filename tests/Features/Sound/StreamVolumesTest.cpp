#include "Features/Sound/StreamVolumes.h"

#include "Core/SystemState/SystemStateRecord.h"
#include "Platform/Audio/Fake/FakeSoundServer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using Features::Sound::StreamVolumes;

namespace {

Platform::SoundStream appStream(quint32 index, quint32 device, const char* app)
{
    Platform::SoundStream stream;
    stream.index = index;
    stream.device = device;
    stream.applicationName = QString::fromLatin1(app);
    stream.channelVolumes = {0x8000, 0x8000};
    return stream;
}

// Two outputs, desk (1) the default and studio (2), and the record beside them.
struct StreamRig {
    QTemporaryDir folder;
    Core::SystemStateRecord record{folder.filePath(QStringLiteral("system-state.json"))};
    Platform::Fake::FakeSoundServer server;
    StreamVolumes volumes{server, record};

    Platform::SoundSnapshot serve(QList<Platform::SoundStream> streams)
    {
        Platform::SoundSnapshot snapshot;
        for (const auto& [id, uid] : {std::pair{1u, "desk"}, std::pair{2u, "studio"}}) {
            Platform::SoundDevice output;
            output.id = id;
            output.uid = QString::fromLatin1(uid);
            snapshot.outputs.append(output);
        }
        snapshot.defaultOutputUid = QStringLiteral("desk");
        snapshot.streams = std::move(streams);
        server.state = snapshot;
        return snapshot;
    }

    // The player pinned to the studio: moved there, and recorded as moved.
    void pinThePlayer()
    {
        Platform::SoundSnapshot snapshot = serve({appStream(7, 1, "Player")});
        ASSERT_TRUE(volumes.route(snapshot, {{QStringLiteral("Player"), QStringLiteral("studio")}}).isEmpty());
        ASSERT_TRUE(volumes.hasRecord());
    }
};

} // namespace

TEST(StreamVolumes, StreamsTheAppDidNotMoveStayWhereTheyAre)
{
    StreamRig rig;
    // The call was put on the studio by the person, not by a pin.
    Platform::SoundSnapshot snapshot = rig.serve({appStream(7, 1, "Player"), appStream(8, 2, "Call")});
    EXPECT_TRUE(rig.volumes.route(snapshot, {{QStringLiteral("Player"), QStringLiteral("studio")}}).isEmpty());
    EXPECT_EQ(rig.server.writes(), QStringList{"move 7 studio"});

    // A restarted server numbers another app's stream as the moved one.
    StreamRig restarted;
    restarted.pinThePlayer();
    snapshot = restarted.serve({appStream(7, 2, "Radio")});
    EXPECT_TRUE(restarted.volumes.route(snapshot, {}).isEmpty());
    EXPECT_EQ(restarted.server.writes(), QStringList{"move 7 studio"});
}

TEST(StreamVolumes, LettingGoSendsBackOnlyTheStreamsOfTheAppsMoved)
{
    StreamRig rig;
    rig.pinThePlayer();
    rig.serve({appStream(7, 2, "Radio")});
    rig.volumes.release();
    EXPECT_EQ(rig.server.writes(), QStringList{"move 7 studio"});
    EXPECT_FALSE(rig.volumes.hasRecord());
}

TEST(StreamVolumes, ALevelGoesToTheAppsOwnStreamsThatHaveVolumes)
{
    StreamRig rig;
    Platform::SoundStream silent = appStream(9, 1, "Player");
    silent.channelVolumes.clear();
    Platform::SoundSnapshot snapshot = rig.serve({appStream(7, 1, "Player"), appStream(8, 1, "Call"), silent});
    EXPECT_TRUE(rig.volumes.setLevel(snapshot, QStringLiteral("Player"), 0.5f));
    EXPECT_EQ(rig.server.writes(), QStringList{"stream 7 level 0.50"});
}
