#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace {

QStringList activatableNames(const QString& address)
{
    QDBusConnection connection = QDBusConnection::connectToBus(address, QStringLiteral("activatable-names"));
    const QDBusReply<QStringList> reply = connection.interface()->activatableServiceNames();
    QStringList names = reply.isValid() ? reply.value() : QStringList{QStringLiteral("no reply")};
    QDBusConnection::disconnectFromBus(QStringLiteral("activatable-names"));
    names.sort();
    return names;
}

} // namespace

// Whatever the machine has installed (a notification server, a file manager,
// a media player's daemon), a test's bus can start only what the test put in
// its own service folder.
TEST(PrivateServers, ABusActivatesOnlyWhatTheTestPutThere)
{
    {
        PrivateBus bus;
        REQUIRE_SERVER(bus);
        EXPECT_EQ(activatableNames(bus.address()), QStringList{QStringLiteral("org.freedesktop.DBus")});
    }
    QTemporaryDir services;
    QFile service(services.filePath(QStringLiteral("org.example.Own.service")));
    ASSERT_TRUE(service.open(QIODevice::WriteOnly));
    service.write("[D-BUS Service]\nName=org.example.Own\nExec=/bin/true\n");
    service.close();
    PrivateBus bus(services.path());
    REQUIRE_SERVER(bus);
    EXPECT_EQ(activatableNames(bus.address()),
              (QStringList{QStringLiteral("org.example.Own"), QStringLiteral("org.freedesktop.DBus")}));
}

// Run from a person's desktop, the suite still reaches nothing of theirs: no
// display, bus or sound server of the session, not their home, locale or
// desktop.
TEST(PrivateServers, TheSuiteRunsOnAMachineOfItsOwn)
{
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(QDir::homePath(), QString::fromLocal8Bit(entry->pw_dir));
    EXPECT_FALSE(qEnvironmentVariableIsSet("DISPLAY"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_CURRENT_DESKTOP"));
    EXPECT_FALSE(QDBusConnection::sessionBus().isConnected());
    EXPECT_TRUE(qgetenv("PULSE_SERVER").startsWith("unix:" + QDir::homePath().section(u'/', 0, -2).toUtf8()));
    EXPECT_EQ(QLocale::system().name(), u"C");
}
