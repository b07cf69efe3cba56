#include "Features/Alerts/Startup/StartupItemReader.h"

#include "Base/Process/RunStop.h"
#include "Support/BuildPaths.h"
#include "Support/FileTree.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using Features::Alerts::StartupItem;
using Features::Alerts::StartupItemReader;

namespace {

QByteArray desktopEntry(const QByteArray& keys)
{
    return "[Desktop Entry]\nType=Application\nName=Shown\n" + keys + "\n[Desktop Action Other]\nExec=/ignored\n";
}

QByteArray unit(const QByteArray& execStart)
{
    return "[Unit]\nDescription=x\n\n[Service]\nExecStart=" + execStart + "\n\n[Install]\nWantedBy=default.target\n";
}

class StartupItemReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("SYSTEMCTL_RECORD", record.filePath(QStringLiteral("calls")).toUtf8());
        tree.write("bin/syncer", "#!/bin/sh\n");
        QFile::setPermissions(tree.filePath("bin/syncer"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

        tree.write("home/autostart/org.example.Sync.agent.desktop", desktopEntry("Exec=syncer --quiet %U"));
        tree.write("home/autostart/nm-applet.desktop", desktopEntry("Exec=nm-applet\nHidden=true"));
        tree.write("home/autostart/notes.desktop.bak", desktopEntry("Exec=/never"));
        tree.write("home/autostart/.hidden.desktop", desktopEntry("Exec=/never"));
        tree.write("home/autostart/broken.desktop", "Exec=/no/group\n");
        tree.write("etc/autostart/nm-applet.desktop", desktopEntry("Exec=/usr/bin/nm-applet"));
        tree.write("etc/autostart/tracker.desktop",
                   desktopEntry("Exec=\"/opt/tracker app/run\" --start\nX-GNOME-Autostart-enabled=false"));
        tree.write("etc/autostart/huge.desktop", desktopEntry("Exec=/x\nComment=" + QByteArray(70 * 1024, 'x')));

        tree.write("home/units/sync-notes.service", unit("-@/home/someone/bin/sync-notes --daemon"));
        tree.write("usr-user/pulseaudio.service", unit("/usr/bin/pulseaudio --daemonize=no"));
        tree.write("usr-user/old-tool.service", unit("/opt/old/tool"));
        tree.write("sys/cron.service", unit("/usr/sbin/cron -f"));
        // An administrator's override replaces the command.
        tree.write("sys/cron.service.d/override.conf", "[Service]\nExecStart=\nExecStart=/usr/local/sbin/cron-wrap -f\n");
        tree.write("sys/ssh.service", unit("/usr/sbin/sshd -D"));
        tree.write("sys/console-getty.service", unit("-/sbin/agetty --noclear"));
        tree.write("sys/huge.service", unit("/x") + "#" + QByteArray(70 * 1024, 'x'));
        tree.write("sys/broken.service", "[Unit]\nDescription=no service group\n");
    }
    void TearDown() override { qunsetenv("SYSTEMCTL_RECORD"); }

    StartupItemReader::Places places() const
    {
        StartupItemReader::Places result;
        result.userAutostart = tree.filePath("home/autostart");
        result.systemAutostart = {tree.filePath("etc/autostart"), tree.filePath("missing")};
        result.userUnits = {tree.filePath("home/units")};
        result.systemUserUnits = {tree.filePath("usr-user")};
        result.systemUnits = {tree.filePath("sys")};
        result.systemctl = fixturePath(QStringLiteral("bin/systemctl"));
        result.searchPath = {QStringLiteral("relative/bin"), tree.filePath("bin")};
        return result;
    }

    QStringList calls() const
    {
        QFile file(record.filePath(QStringLiteral("calls")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                              : QStringList();
    }

    FileTree tree;
    QTemporaryDir record;
};

QString describe(const StartupItem& item)
{
    const char* kinds[] = {"user", "system", "daemon"};
    const char* statuses[] = {"on", "off", "?"};
    const char* controls[] = {"toggle", "settings", "root", "protected"};
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(item.name, QString::fromLatin1(kinds[int(item.kind)]), QString::fromLatin1(statuses[int(item.status)]),
             QString::fromLatin1(controls[int(item.control)]), item.detail.value_or(QStringLiteral("-")));
}

} // namespace

TEST_F(StartupItemReaderTest, ReadsEntriesAndEnabledOrDisabledServicesSortedByName)
{
    QStringList described;
    for (const StartupItem& item : StartupItemReader::all(places()))
        described.append(describe(item));
    EXPECT_EQ(described, (QStringList{
                             "console-getty daemon off root /sbin/agetty",
                             "cron daemon on root /usr/local/sbin/cron-wrap",
                             "nm-applet user off toggle nm-applet", // the person's entry wins
                             "old-tool system off root /opt/old/tool",
                             "pulseaudio system on root /usr/bin/pulseaudio",
                             "ssh daemon on root /usr/sbin/sshd",
                             "Sync agent user on toggle " + tree.filePath("bin/syncer"),
                             "sync-notes user on toggle /home/someone/bin/sync-notes",
                             "tracker system off root /opt/tracker app/run",
                         }));
    EXPECT_EQ(calls(), (QStringList{"C --user list-unit-files --type=service --no-legend --no-pager",
                                    "C list-unit-files --type=service --no-legend --no-pager"}));
}

TEST_F(StartupItemReaderTest, WithoutAUserManagerOnlyItsUnitsAreMissing)
{
    qputenv("SYSTEMCTL_NO_USER_MANAGER", "1");
    const QList<StartupItem> items = StartupItemReader::all(places());
    qunsetenv("SYSTEMCTL_NO_USER_MANAGER");
    QStringList names;
    for (const StartupItem& item : items)
        names.append(item.name);
    EXPECT_EQ(names, (QStringList{"console-getty", "cron", "nm-applet", "ssh", "Sync agent", "tracker"}));

    StartupItemReader::Places noCommand = places();
    noCommand.systemctl = tree.filePath("no-such-systemctl");
    EXPECT_EQ(StartupItemReader::all(noCommand).size(), 3);
}

// A stopped health check asks neither manager.
TEST_F(StartupItemReaderTest, AStoppedReadAsksNoManager)
{
    Base::RunStop stop;
    stop.stop();
    EXPECT_EQ(StartupItemReader::all(places(), &stop).size(), 3); // the autostart entries
    EXPECT_TRUE(calls().isEmpty());
}

// Packages and programs put files in these folders: a FIFO in a drop-in's
// place is not waited on, and a link to /dev/null masks a drop-in of its
// name by that name alone.
TEST_F(StartupItemReaderTest, AFifoInAFilesPlaceIsNotWaitedOnAndAMaskedDropInStaysMasked)
{
    const QString fifo = tree.filePath("home/units/sync-notes.service.d/10-x.conf");
    tree.write("home/units/sync-notes.service.d/.keep", "");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(tree.filePath("home/autostart/fifo.desktop")).constData(), 0600), 0);
    tree.link("home/units/pulseaudio.service.d/10-mask.conf", "/dev/null");
    tree.write("usr-user/pulseaudio.service.d/10-mask.conf", "[Service]\nExecStart=\nExecStart=/masked/away\n");

    std::promise<QList<StartupItem>> read;
    std::future<QList<StartupItem>> items = read.get_future();
    std::thread reader([&] { read.set_value(StartupItemReader::all(places())); });
    const bool ended = items.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!ended) // a writer that comes and goes lets the stuck read end
        ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));
    reader.join();
    ASSERT_TRUE(ended) << "the read waited on the FIFO";
    QStringList described;
    for (const StartupItem& item : items.get())
        described.append(describe(item));
    EXPECT_TRUE(described.contains("sync-notes user on toggle /home/someone/bin/sync-notes")) << described.join(u'\n').toStdString();
    EXPECT_TRUE(described.contains("pulseaudio system on root /usr/bin/pulseaudio")) << described.join(u'\n').toStdString();
}

TEST(StartupItemValues, NamesStatesAndPrograms)
{
    const struct {
        const char* label;
        const char* name;
    } names[] = {
        {"com.example.sync.HELPER", "sync HELPER"}, {"com.example.sync", "sync"}, {"example.agent", "agent"},
        {"plain", "plain"},                         {"a..b", "b"},
        {"example.sync.agent", "sync agent"},       {"notes.", "notes."},
    };
    for (const auto& n : names)
        EXPECT_EQ(StartupItemReader::displayName(QString::fromLatin1(n.label)), QString::fromLatin1(n.name)) << n.label;

    const auto states = StartupItemReader::unitStates(QStringLiteral("a.service enabled enabled\n"
                                                                     "b.service masked enabled\n"
                                                                     "c.service static -\n"
                                                                     "d.socket enabled enabled\n"
                                                                     "e@.service enabled enabled\n"
                                                                     "f.service disabled\n" // before the preset column
                                                                     "g.service\n"
                                                                     "garbage\n"));
    EXPECT_EQ(states, (QHash<QString, StartupItem::Status>{{"a.service", StartupItem::Status::enabled},
                                                           {"b.service", StartupItem::Status::disabled},
                                                           {"f.service", StartupItem::Status::disabled}}));

    EXPECT_EQ(StartupItemReader::execStartProgram(QStringLiteral("!!-/usr/bin/tool --x")), "/usr/bin/tool");
    EXPECT_EQ(StartupItemReader::execStartProgram(QString()), std::nullopt);
}

TEST(StartupItemValues, AFileOfTheLargestSizeReadsAProgramIsOneThatRunsAndAFailedListingIsNone)
{
    FileTree tree;
    QByteArray entry = "[Desktop Entry]\nExec=/usr/bin/tool\nComment=";
    entry += QByteArray(StartupItemReader::largestFile - entry.size() - 1, 'x') + '\n';
    tree.write("largest.desktop", entry);
    EXPECT_EQ(StartupItemReader::readGroup(tree.filePath("largest.desktop"), QStringLiteral("Desktop Entry"))
                  .value_or(QHash<QString, QString>())
                  .value(QStringLiteral("Exec")),
              QStringLiteral("/usr/bin/tool"));

    tree.write("plain/syncer", "#!/bin/sh\n");
    tree.write("folder/syncer/inside", "");
    tree.write("bin/syncer", "#!/bin/sh\n");
    QFile::setPermissions(tree.filePath("bin/syncer"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(StartupItemReader::resolvedProgram(
                  QStringLiteral("syncer"), {tree.filePath("plain"), tree.filePath("folder"), tree.filePath("bin")}),
              tree.filePath("bin/syncer"));

    tree.write("bin/failing-systemctl", "#!/bin/sh\necho 'cron.service enabled enabled'\nexit 1\n");
    QFile::setPermissions(tree.filePath("bin/failing-systemctl"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(StartupItemReader::listUnitFiles(tree.filePath("bin/failing-systemctl"), false));
}

TEST(StartupItemValues, AnEntryAndAServiceOfOneNameKeepTheEntryFirst)
{
    FileTree tree;
    tree.write("autostart/ssh.desktop", desktopEntry("Exec=/usr/bin/ssh-agent"));
    tree.write("sys/ssh.service", unit("/usr/sbin/sshd -D"));
    StartupItemReader::Places places;
    places.userAutostart = tree.filePath("autostart");
    places.systemUnits = {tree.filePath("sys")};
    places.systemctl = fixturePath(QStringLiteral("bin/systemctl"));
    QStringList described;
    for (const StartupItem& item : StartupItemReader::all(places))
        described.append(describe(item));
    EXPECT_EQ(described, (QStringList{"ssh user on toggle /usr/bin/ssh-agent", "ssh daemon on root /usr/sbin/sshd"}));
}

TEST(StartupItemValues, DropInsOverrideTheCommandInTheirOrder)
{
    FileTree tree;
    tree.write("etc/sync@.service.d/20-later.conf", "[Service]\nExecStart=\nExecStart=/etc/template\n");
    tree.write("etc/sync@home.service.d/10-first.conf", "[Service]\nExecStart=\nExecStart=/etc/instance\n");
    tree.write("etc/sync@home.service.d/notes.txt", "[Service]\nExecStart=/never\n");
    tree.write("lib/sync@home.service.d/20-later.conf", "[Service]\nExecStart=/hidden/by/etc\n");
    tree.write("lib/sync@home.service.d/30-last.conf", "[Unit]\nExecStart=/not/a/service/key\n");
    tree.write("lib/other.service.d/10-first.conf", "[Service]\nExecStart=/other\n");
    const QStringList folders{tree.filePath("etc"), tree.filePath("lib")};
    EXPECT_EQ(StartupItemReader::dropIns(folders, "sync@home.service"),
              (QStringList{tree.filePath("etc/sync@home.service.d/10-first.conf"), tree.filePath("etc/sync@.service.d/20-later.conf"),
                           tree.filePath("lib/sync@home.service.d/30-last.conf")}));
    EXPECT_EQ(StartupItemReader::dropIns(folders, "sync.service"), QStringList());
    tree.write("etc/a@.service.d/10-template.conf", "[Service]\n");
    tree.write("etc/.service.d/10-nameless.conf", "[Service]\n");
    EXPECT_EQ(StartupItemReader::dropIns(folders, "a@home.service"), QStringList{tree.filePath("etc/a@.service.d/10-template.conf")});
    EXPECT_EQ(StartupItemReader::dropIns(folders, "sync.service"), QStringList()) << "a folder of no unit's name";

    const struct {
        QStringList before;
        const char* file;
        QStringList after;
    } cases[] = {
        {{}, "[Service]\nExecStart=/a\nExecStart=/b\n", {"/a", "/b"}},
        {{"/a"}, "[Service]\nExecStart=\nExecStart=/c\n", {"/c"}},
        {{"/a"}, "[Service]\nExecStart=/c\n", {"/a", "/c"}}, // added to, as for a one-shot service
        {{"/a"}, "[Service]\nExecStart=\n", {}},
        {{"/a"}, "[Unit]\nExecStart=\n[Service]\nUser=x\n", {"/a"}},
        {{"/a"}, "", {"/a"}}, // a masked drop-in, a link to /dev/null
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartupItemReader::execStarts(c.before, c.file), c.after) << c.file;
}
