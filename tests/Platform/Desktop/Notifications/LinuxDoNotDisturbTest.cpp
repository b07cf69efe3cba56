#include "Platform/Desktop/GioDesktopSettings.h"
#include "Platform/Desktop/Notifications/LinuxDoNotDisturb.h"

#include "Support/CompiledSchemas.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"
#include "Support/StandInNotificationServer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::Linux::LinuxDoNotDisturb;

TEST(LinuxDoNotDisturb, GnomeHidesBannersXfceSetsItsDaemonsPropertyElsewhereThereIsNone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    if (!compileSchemas(folder.path(), R"(<schemalist>
  <schema id="org.gnome.desktop.notifications" path="/org/gnome/desktop/notifications/">
    <key name="show-banners" type="b"><default>true</default></key>
  </schema>
</schemalist>
)"))
        GTEST_SKIP() << "glib-compile-schemas (libglib2.0-bin) is not installed, so no test schema can be made";
    Platform::Linux::GioDesktopSettings settings(folder.path());

    LinuxDoNotDisturb gnome(settings, "ubuntu:GNOME");
    EXPECT_EQ(gnome.isOn().value(), false);
    EXPECT_TRUE(gnome.setOn(true));
    EXPECT_EQ(settings.read(QStringLiteral("org.gnome.desktop.notifications"), QStringLiteral("show-banners")),
              QVariant(false));
    EXPECT_EQ(gnome.isOn().value(), true);

    // xfconf-query as it answers: no value until the property is made with -n.
    const QString value = folder.filePath(QStringLiteral("value"));
    const QString tool = folder.filePath(QStringLiteral("xfconf-query"));
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "[ \"$1 $2 $3 $4\" = '-c xfce4-notifyd -p /do-not-disturb' ] || exit 2\n"
                 "shift 4\n"
                 "case \"$*\" in\n"
                 "  '') [ -f '" + QFile::encodeName(value) + "' ] && cat '" + QFile::encodeName(value) + "' || exit 1 ;;\n"
                 "  '-s '*) [ -f '" + QFile::encodeName(value) + "' ] || exit 1; echo \"$2\" > '" + QFile::encodeName(value) + "' ;;\n"
                 "  '-n -t bool -s '*) echo \"$5\" > '" + QFile::encodeName(value) + "' ;;\n"
                 "  *) exit 3 ;;\n"
                 "esac\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    LinuxDoNotDisturb xfce(settings, "XFCE", tool);
    EXPECT_EQ(xfce.isOn().value(), false) << "never stored reads off";
    EXPECT_TRUE(xfce.setOn(true));
    EXPECT_EQ(xfce.isOn().value(), true);
    EXPECT_TRUE(xfce.setOn(false));
    EXPECT_EQ(xfce.isOn().value(), false);

    LinuxDoNotDisturb other(settings, "LXQt");
    EXPECT_FALSE(other.isOn().value());
    EXPECT_FALSE(other.setOn(true));
}

TEST(LinuxDoNotDisturb, KdeInhibitsItsNotificationServerAndTakesBackOnlyItsOwnInhibition)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Platform::Linux::GioDesktopSettings settings(folder.path());
    const QString xfconf = QStringLiteral("/nonexistent/xfconf-query");

    // No notification server on the bus: no switch, nothing switched.
    LinuxDoNotDisturb alone(settings, "KDE", xfconf, bus.address());
    EXPECT_EQ(alone.isOn().value(), std::nullopt);
    EXPECT_FALSE(alone.setOn(true));

    StandInNotificationServer server(bus.address());
    ASSERT_TRUE(server.isServing());
    server.serveFromOwnThread();
    LinuxDoNotDisturb kde(settings, "KDE", xfconf, bus.address());
    EXPECT_EQ(kde.isOn().value(), false);
    EXPECT_TRUE(kde.setOn(true));
    EXPECT_TRUE(kde.setOn(true));
    EXPECT_EQ(server.inhibitions(), QStringList{QStringLiteral("Focus session")}) << "one inhibition, however often asked";
    EXPECT_EQ(kde.isOn().value(), true);

    // Another object (the next launch) holds none: putting back asks nothing
    // and leaves this one's inhibition alone.
    LinuxDoNotDisturb next(settings, "KDE", xfconf, bus.address());
    const int calls = server.callCount();
    EXPECT_TRUE(next.setOn(false));
    EXPECT_EQ(server.callCount(), calls);
    EXPECT_EQ(server.inhibitions().size(), 1);

    EXPECT_TRUE(kde.setOn(false));
    EXPECT_TRUE(server.inhibitions().isEmpty());
    EXPECT_EQ(kde.isOn().value(), false);
}
