#include "Features/Media/MediaPaletteSource.h"
#include "Features/Media/MediaService.h"
#include "Platform/Desktop/SessionMprisPlayers.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Input/Fake/FakeMediaKeyGrabs.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Shell/Palette/PaletteOpening.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"
#include "Support/StandInMprisPlayer.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

using namespace Features::Media;

// A player on the session bus is driven over MPRIS and read when the palette
// opens, though media keys could be posted and a program takes them: the
// bus asks no consent, so nothing has to have answered before.
TEST(MediaOverTheBus, APlayerOnTheBusIsDrivenOverMprisAndReadWhenThePaletteOpens)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    StandInMprisPlayer player;
    player.setIdentity(QStringLiteral("Stand-in Player"), QStringLiteral("org.example.Player"));
    QDBusConnection server = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-media-player"));
    ASSERT_TRUE(server.registerVirtualObject(QStringLiteral("/org/mpris/MediaPlayer2"), &player));
    ASSERT_TRUE(server.registerService(QStringLiteral("org.mpris.MediaPlayer2.standin")));
    {
        Platform::Linux::SessionMprisPlayers players(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-media-client")));
        Platform::Fake::FakeInputTapMaker input;
        Platform::Fake::FakePermissionProbe probe;
        probe.accessibilityTrusted = true;
        Platform::Fake::FakeMediaKeyGrabs keyGrabs;
        keyGrabs.held = true;
        MediaService service(players, input, probe, keyGrabs);
        MediaPaletteSource palette(service, {});
        ASSERT_TRUE(eventually([&] { return service.name(MediaPlayer::music) == QStringLiteral("Stand-in Player"); }));

        const Shell::PaletteSource::Rows rows = palette.rows(Shell::PaletteOpening{});
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows.at(1).title(), QStringLiteral("Next track"));
        EXPECT_EQ(rows.at(1).subtitle(), QStringLiteral("Stand-in Player"));
        EXPECT_FALSE(rows.at(1).requirement());
        rows.at(1).run()();
        EXPECT_TRUE(eventually([&] { return player.calls().contains(QStringLiteral("Next")); }));
        EXPECT_TRUE(input.synthesised().empty()) << "no media key besides";

        Shell::PaletteSource::Rows late;
        palette.lateRows(Shell::PaletteOpening{}, [&](Shell::PaletteSource::Rows delivered) { late = delivered; });
        ASSERT_TRUE(eventually([&] { return !late.isEmpty(); }));
        EXPECT_EQ(late.front().title(), QStringLiteral("Now playing: Song by A"));
        EXPECT_EQ(late.front().subtitle(), QStringLiteral("Stand-in Player · playing   Return copies it"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-media-client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-media-player"));
}
