#include "Support/PrivateBus.h"
#include "Support/PrivateSoundServer.h"
#include "Support/PrivateXfconfd.h"
#include "Support/RequireServer.h"
#include "Support/ScopedEnvironment.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QCoreApplication>
#include <QProcess>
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

// A folder, first in PATH, of servers that are installed and broken: each
// prints a line and exits 1 at once.
struct BrokenServers {
    QTemporaryDir folder;

    BrokenServers()
    {
        for (const char* name : {"dbus-daemon", "pulseaudio", "Xvfb", "Xorg"}) {
            QFile program(folder.filePath(QLatin1String(name)));
            program.open(QIODevice::WriteOnly);
            program.write("#!/bin/sh\necho \"broken on purpose\" >&2\nexit 1\n");
            program.close();
            program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }

    QString path() const { return folder.path() + u':' + qEnvironmentVariable("PATH"); }
};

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

// A server that exits at once says so, with its status and what it printed.
TEST(PrivateServers, OneThatExitsSaysItExitedWithItsStatusAndOutput)
{
    BrokenServers broken;
    ScopedEnvironment environment;
    environment.set("PATH", broken.path().toUtf8());
    const PrivateBus bus;
    EXPECT_TRUE(bus.isInstalled());
    EXPECT_FALSE(bus.isRunning());
    EXPECT_EQ(bus.problem(), u"dbus-daemon exited with status 1 before it gave an address: broken on purpose");
    const PrivateSoundServer sound;
    EXPECT_FALSE(sound.isRunning());
    EXPECT_EQ(sound.problem(), u"pulseaudio exited before it listened on its socket: status 1: broken on purpose");
}

// xfconfd runs from its own folder, whatever PATH says: given a bus that is
// not there, it exits, and says so with its status and what it printed.
TEST(PrivateServers, AnXfconfdThatExitsSaysItsStatusAndOutput)
{
    if (!PrivateXfconfd::isInstalled())
        GTEST_SKIP() << "xfconfd is not installed (scripts/setup installs xfconf)";
    QTemporaryDir nowhere;
    const PrivateXfconfd xfconfd(QStringLiteral("unix:path=") + nowhere.filePath(QStringLiteral("no-bus")));
    EXPECT_FALSE(xfconfd.isRunning());
    EXPECT_TRUE(xfconfd.problem().startsWith(u"xfconfd exited with status 1 before it gave its name on the bus: "))
        << xfconfd.problem().toStdString();
    EXPECT_TRUE(xfconfd.problem().contains(u"Could not connect")) << xfconfd.problem().toStdString();
}

// Where a bus, a sound server or a display is installed and broken, the
// tests that need one fail rather than skip, saying that it exited.
TEST(PrivateServers, OnesInstalledAndBrokenFailTheirTests)
{
    BrokenServers broken;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), broken.path());
    const QStringList tests{
        QStringLiteral("PrivateServers.ABusActivatesOnlyWhatTheTestPutThere"),
        QStringLiteral("LinuxFileManager.ReadsTheSelectionOfGtk4ListAndGridViewsFromTheirSelectedRows"),
        QStringLiteral("LinuxFileManager.FollowsAFileManagerThatQuitsAndComesBackWhenAWorkerAsks"),
        QStringLiteral("VolumeMixerSectionOnServer.TheSoundSliderFollowsTheOutputsLevelSetFromOutside"),
        QStringLiteral("ChosenTerminal.ARealTerminalRunsTheCommandWithItsQuotesIntact"),
        QStringLiteral("DisplaysOnXorg.DimmingLeftByAKilledRunIsPutBackAsRecorded"),
        QStringLiteral("DisplaysOnXorg.AnOutputSwitchedOffByAKilledRunIsSwitchedOnInItsPlace"),
    };
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + tests.join(u':')});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString output = QString::fromUtf8(run.readAll());
    for (const QString& test : tests)
        EXPECT_TRUE(output.contains(QStringLiteral("[  FAILED  ] ") + test)) << output.toStdString();
    EXPECT_FALSE(output.contains(QLatin1String("[  SKIPPED ]"))) << output.toStdString();
    for (const char* said : {"Xvfb exited with status 1 before it gave its display number: broken on purpose",
                             "Xorg with the dummy driver exited with status 1 before it gave its display number: broken on purpose"})
        EXPECT_TRUE(output.contains(QLatin1String(said))) << said << "\n" << output.toStdString();
}
