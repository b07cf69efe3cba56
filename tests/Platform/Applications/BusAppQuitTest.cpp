#include "Platform/Applications/BusAppQuit.h"

#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Support/Eventually.h"
#include "Support/ExportedActions.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

using Platform::Linux::BusAppQuit;

namespace {

Platform::RunningApplication quitCandidate(const QString& identifier, qint32 pid)
{
    Platform::RunningApplication application;
    application.identifier = identifier;
    application.pid = pid;
    application.windows = {41, 42};
    application.isRegular = true;
    return application;
}

} // namespace

TEST(BusAppQuit, QuitsThroughTheAppsOwnActionElseClosesItsWindows)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    QDBusConnection app = QDBusConnection::connectToBus(bus.address(), QStringLiteral("exported-app"));
    ASSERT_TRUE(app.registerService(QStringLiteral("org.tessary.Fixture")));
    ExportedActions actions;
    ASSERT_TRUE(app.registerVirtualObject(QStringLiteral("/org/tessary/Fixture"), &actions));

    Platform::Fake::FakeRunningApplications running;
    BusAppQuit quit(running, bus.address());
    quit.quit(quitCandidate(QStringLiteral("org.tessary.Fixture"), qint32(::getpid())));
    EXPECT_TRUE(eventually([&] { return actions.activated == QStringList{QStringLiteral("quit")}; }));
    EXPECT_TRUE(running.closed.isEmpty());

    // The name held by another process than the one chosen: its windows.
    quit.quit(quitCandidate(QStringLiteral("org.tessary.Fixture"), qint32(::getpid()) + 1));
    EXPECT_TRUE(eventually([&] { return running.closed.size() == 2; }));
    // No such name on the bus, and an id that is no bus name: their windows.
    quit.quit(quitCandidate(QStringLiteral("org.tessary.Absent"), qint32(::getpid())));
    quit.quit(quitCandidate(QStringLiteral("firefox"), qint32(::getpid())));
    EXPECT_TRUE(eventually([&] { return running.closed.size() == 6; }));
    EXPECT_EQ(actions.activated.size(), 1);
    QDBusConnection::disconnectFromBus(QStringLiteral("exported-app"));
}

TEST(BusAppQuit, ObjectPathsOfDesktopIds)
{
    EXPECT_EQ(BusAppQuit::objectPath(QStringLiteral("org.gnome.Text-Editor")), QStringLiteral("/org/gnome/Text_Editor"));
    EXPECT_EQ(BusAppQuit::objectPath(QStringLiteral("firefox")), std::nullopt);
    EXPECT_EQ(BusAppQuit::objectPath(QStringLiteral("org..x")), std::nullopt);
    EXPECT_EQ(BusAppQuit::objectPath(QStringLiteral("9org.x")), std::nullopt);
}
