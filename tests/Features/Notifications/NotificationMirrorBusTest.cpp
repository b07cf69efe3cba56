#include "Features/Notifications/NotificationMirrorService.h"
#include "Features/Notifications/RecentNotificationsTexts.h"
#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Notifications/BusNotificationMonitor.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"
#include "Support/StandInNotificationServer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace Features::Notifications;

namespace {

// The mirror over the real bus monitor, on `address`.
struct BusMirror {
    explicit BusMirror(const QString& address)
        : monitor(address)
    {
    }

    Platform::Linux::BusNotificationMonitor monitor;
    Platform::Fake::FakeApplicationCatalogue catalogue;
    Platform::Fake::FakeRunningApplications running;
    Platform::Fake::FakeFrontmostApplication frontmost;
    NotificationMirrorService service{{monitor, catalogue, running, frontmost}};
};

QStringList recordedTitles(const NotificationMirrorService& service)
{
    QStringList titles;
    for (const MirroredNotification& entry : service.entries())
        titles.append(entry.title + QStringLiteral(" | ") + entry.body);
    return titles;
}

} // namespace

TEST(NotificationMirrorBus, RecordsWhatNotifySendSendsAnUpdateOnceAndMarkupAsText)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    if (QStandardPaths::findExecutable(QStringLiteral("notify-send")).isEmpty())
        GTEST_SKIP() << "notify-send (libnotify-bin, from scripts/setup) is not installed";
    StandInNotificationServer server(bus.address());
    ASSERT_TRUE(server.isServing());
    BusMirror mirror(bus.address());
    mirror.service.start();
    ASSERT_TRUE(eventually([&] { return !mirror.service.isPriming(); }));
    EXPECT_FALSE(mirror.service.needsAccessibility());

    auto send = [&bus](const QStringList& arguments) { return StandInNotificationServer::notifySend(bus.address(), arguments); };
    ASSERT_TRUE(send({"-a", "Mail", "Lunch", "<b>Soon</b> &amp; <a href=\"https://example.org\">near</a>"}));
    // An update is known by its sender and the id it replaces: one program
    // updating the same notification twice is recorded once.
    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("tessary-test-updater"));
    for (const char* summary : {"Lunch moved", "Lunch moved again"}) {
        QDBusMessage update = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        update << QStringLiteral("Mail") << 1u << QString() << QString::fromUtf8(summary) << QStringLiteral("To one")
               << QStringList() << QVariantMap() << -1;
        ASSERT_TRUE(client.send(update));
    }
    ASSERT_TRUE(eventually([&] { return server.notifyCount() == 3; }));
    QDBusConnection::disconnectFromBus(QStringLiteral("tessary-test-updater"));
    ASSERT_TRUE(send({"-a", "Builds", "Build finished", "3 warnings"}));
    ASSERT_TRUE(eventually([&] { return mirror.service.entries().size() == 3; }));
    eventually([] { return false; }, 300);
    EXPECT_EQ(recordedTitles(mirror.service),
              (QStringList{"Build finished | 3 warnings", "Lunch moved | To one", "Lunch | Soon & near"}));
    EXPECT_EQ(server.notifyCount(), 4);
    EXPECT_EQ(mirror.service.entries().first().appName, "Builds");
}

// Run by the test below as another user; reports what the mirror said.
TEST(NotificationMirrorBusChild, ReportsWhetherTheBusLetItWatch)
{
    const QString address = qEnvironmentVariable("TESSARY_MIRROR_CHILD_BUS");
    if (address.isEmpty())
        GTEST_SKIP() << "run only as the child of RefusedToAnotherUserWithTheLinuxSentence";
    BusMirror mirror(address);
    mirror.service.start();
    ASSERT_TRUE(eventually([&] { return !mirror.service.isPriming(); }, 5000));
    const QString shown = RecentNotificationsTexts::emptyMessage(
        RecentNotificationsTexts::emptyState(0, mirror.service.isRunning(), mirror.service.needsAccessibility()));
    std::printf("uid=%u needsAccessibility=%d message=%s\n", unsigned(::getuid()), int(mirror.service.needsAccessibility()),
                shown.toUtf8().constData());
    std::fflush(stdout);
}

// A bus run by root lets another user connect but not become a monitor.
TEST(NotificationMirrorBus, RefusedToAnotherUserWithTheLinuxSentence)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (::getuid() != 0 || setpriv.isEmpty() || daemon.isEmpty())
        GTEST_SKIP() << "needs root, setpriv and dbus-daemon to run the watcher as another user against root's bus";
    QTemporaryDir folder;
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                             | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const QString socket = folder.filePath(QStringLiteral("bus"));
    QFile config(folder.filePath(QStringLiteral("bus.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)").arg(socket).toUtf8());
    config.close();
    QProcess bus;
    bus.start(daemon, {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
    ASSERT_TRUE(bus.waitForStarted(5000) && bus.waitForReadyRead(5000));
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();
    ::chmod(socket.toLocal8Bit().constData(), 0666);

    // Root itself may watch this bus.
    {
        BusMirror mirror(address);
        mirror.service.start();
        ASSERT_TRUE(eventually([&] { return !mirror.service.isPriming(); }));
        EXPECT_FALSE(mirror.service.needsAccessibility());
    }

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSARY_MIRROR_CHILD_BUS"), address);
    environment.insert(QStringLiteral("HOME"), folder.path());
    child.setProcessEnvironment(environment);
    child.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                          QCoreApplication::applicationFilePath(),
                          QStringLiteral("--gtest_filter=NotificationMirrorBusChild.*")});
    ASSERT_TRUE(child.waitForFinished(20000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    bus.kill();
    bus.waitForFinished(5000);
    ASSERT_EQ(child.exitCode(), 0) << output.toStdString() << child.readAllStandardError().toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("uid=65534 needsAccessibility=1 message=This session's message bus does not "
                                               "let Tessary watch notifications.")))
        << output.toStdString();
}
