#include "Platform/Hardware/Processes/ProcProcessIdentities.h"

#include "Platform/Hardware/Processes/ProcessEnvironmentRecord.h"
#include "Platform/Hardware/Processes/ProcessLaunchScope.h"
#include "Platform/Hardware/Processes/ProcessStatLine.h"
#include "Support/FileTree.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFile>

using Platform::Linux::ProcessEnvironmentRecord;
using Platform::Linux::ProcessLaunchScope;
using Platform::Linux::ProcessStatLine;
using Platform::Linux::ProcProcessIdentities;

namespace {

QByteArray statLine(qint32 pid, const char* name, qint32 parent, quint64 start)
{
    return QByteArray::number(pid) + " (" + name + ") S " + QByteArray::number(parent)
        + " 10 10 0 -1 4194560 100 0 0 0 5 3 0 0 20 0 1 0 " + QByteArray::number(start) + " 1000 200\n";
}

// Entries each ended by a zero byte, as the kernel keeps them.
QByteArray environment(const QList<QByteArray>& entries)
{
    QByteArray record;
    for (const QByteArray& entry : entries)
        record += entry + '\0';
    return record;
}

QByteArray desktopEntry(const char* name, const char* exec, const char* icon)
{
    return QByteArray("[Desktop Entry]\nType=Application\nName=") + name + "\nExec=" + exec + "\nIcon=" + icon + '\n';
}

} // namespace

TEST(ProcessStatLineTest, ParentAndStartTimeAreCountedFromTheLastParenthesis)
{
    const QByteArray line = statLine(4242, "odd) (name", 17, 987654);
    EXPECT_EQ(ProcessStatLine::parentId(line), 17);
    EXPECT_EQ(ProcessStatLine::startTime(line), 987654u);
    EXPECT_EQ(ProcessStatLine::cpuTicks(line), 8u);
    for (const QByteArray& broken : {QByteArray("4242 (cut"), QByteArray("1 (init) S"), QByteArray("1 (x) S -4 1 1"),
                                     QByteArray("1 (x) S 99999999999 1 1")}) {
        EXPECT_FALSE(ProcessStatLine::parentId(broken)) << broken.constData();
        EXPECT_FALSE(ProcessStatLine::startTime(broken)) << broken.constData();
    }
}

TEST(ProcessLaunchScope, NamesTheApplicationOfItsUnit)
{
    const struct {
        const char* record;
        QStringList ids;
    } cases[] = {
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-org.gnome.Terminal-4242.scope\n",
         {"org.gnome.Terminal", "gnome-org.gnome.Terminal"}},
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-flatpak-org.mozilla.firefox-1234.scope/tab\n",
         {"org.mozilla.firefox", "flatpak-org.mozilla.firefox"}},
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-firefox@a1b2.service\n", {"firefox"}},
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-kde-my\\x2dtool-77.scope\n",
         {"my-tool", "kde-my-tool"}},
        {"12:pids:/user.slice\n0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-editor-9.scope\n", {"editor"}},
        {"0::/user.slice/user-1000.slice/session-2.scope\n", {}},
        {"0::/system.slice/cron.service\n", {}},
        {"0::/app.slice/app-9.scope\n", {}},
        {"0::/app.slice/app-x-5.scope\n", {"x"}},
        // Letters that read as hexadecimal after an x are no escape without the backslash.
        {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-xfce4\\x2dterminal-1234.scope\n",
         {"xfce4-terminal", "gnome-xfce4-terminal"}},
        {"garbage without colons", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProcessLaunchScope::desktopIds(c.record), c.ids) << c.record;

    const QByteArray id(244, 'a'); // "app-" id "-1.scope": 256 bytes, the longest unit read
    EXPECT_EQ(ProcessLaunchScope::desktopIds("0::/app.slice/app-" + id + "-1.scope\n"), QStringList{QString::fromLatin1(id)});
    EXPECT_TRUE(ProcessLaunchScope::desktopIds("0::/app.slice/app-" + id + "a-1.scope\n").isEmpty());
}

TEST(ProcessEnvironmentRecord, FindsWholeNamesOnly)
{
    QByteArray record = environment({"PATH=/usr/bin", "GIO_LAUNCHED_DESKTOP_FILE_PID=42",
                                     "GIO_LAUNCHED_DESKTOP_FILE=/a/b.desktop", "EMPTY="});
    record.chop(1); // the last entry may end without its zero byte
    EXPECT_EQ(ProcessEnvironmentRecord::value(record, "GIO_LAUNCHED_DESKTOP_FILE"), QByteArray("/a/b.desktop"));
    EXPECT_EQ(ProcessEnvironmentRecord::value(record, "GIO_LAUNCHED_DESKTOP_FILE_PID"), QByteArray("42"));
    EXPECT_EQ(ProcessEnvironmentRecord::value(record, "EMPTY"), QByteArray(""));
    EXPECT_FALSE(ProcessEnvironmentRecord::value(record, "GIO"));
    EXPECT_FALSE(ProcessEnvironmentRecord::value(record, "PATH=/usr"));
    EXPECT_FALSE(ProcessEnvironmentRecord::value({}, "PATH"));
    EXPECT_FALSE(ProcessEnvironmentRecord::value(environment({"=unnamed"}), ""));
    EXPECT_EQ(ProcessEnvironmentRecord::value(environment({"", "PATH=/usr/bin"}), "PATH"), QByteArray("/usr/bin"))
        << "an empty entry first";
}

// A /proc tree and an applications folder: an editor launched in its own
// unit, a player launched by the desktop (and its child, which inherits the
// launch entries), and a tool only its Exec line names.
class ProcProcessIdentitiesTest : public testing::Test {
protected:
    ProcProcessIdentitiesTest()
    {
        applications.write(QStringLiteral("org.example.Editor.desktop"), desktopEntry("Editor", "editor %F", "accessories-text-editor"));
        // Desktop entries whose program is missing are not entries at all.
        applications.write(QStringLiteral("player.desktop"), desktopEntry("Player", "cat", "/opt/player/icon.png"));
        programs.write(QStringLiteral("bin/tool"), "#!/bin/sh\n");
        QFile::setPermissions(toolPath(), QFile::ReadOwner | QFile::ExeOwner);
        applications.write(QStringLiteral("tool.desktop"),
                           desktopEntry("Tool", (toolPath() + QStringLiteral(" --go")).toUtf8().constData(), "utilities-terminal"));
        elsewhere.write(QStringLiteral("fake.desktop"), desktopEntry("Fake", "fake", "fake"));

        proc.write(QStringLiteral("100/stat"), statLine(100, "editor", 1, 5000));
        proc.write(QStringLiteral("100/cgroup"),
                   "0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-org.example.Editor-100.scope\n");
        proc.link(QStringLiteral("100/exe"), QStringLiteral("/usr/bin/editor"));

        proc.write(QStringLiteral("200/stat"), statLine(200, "player", 1, 6000));
        proc.write(QStringLiteral("200/environ"), launchedBy(200, applications.filePath(QStringLiteral("player.desktop"))));
        proc.write(QStringLiteral("201/stat"), statLine(201, "helper", 200, 6001));
        proc.write(QStringLiteral("201/environ"), launchedBy(200, applications.filePath(QStringLiteral("player.desktop"))));
        proc.write(QStringLiteral("202/stat"), statLine(202, "sneaky", 1, 6002));
        proc.write(QStringLiteral("202/environ"), launchedBy(202, elsewhere.filePath(QStringLiteral("fake.desktop"))));

        proc.write(QStringLiteral("300/stat"), statLine(300, "tool", 1, 7000));
        proc.link(QStringLiteral("300/exe"), toolPath());
        proc.write(QStringLiteral("301/stat"), statLine(301, "bash", 300, 7001));
        proc.link(QStringLiteral("301/exe"), QStringLiteral("/usr/bin/bash"));
    }

    static QByteArray launchedBy(qint32 pid, const QString& desktopFile)
    {
        return environment({"HOME=/home/me", "GIO_LAUNCHED_DESKTOP_FILE=" + desktopFile.toUtf8(),
                            "GIO_LAUNCHED_DESKTOP_FILE_PID=" + QByteArray::number(pid)});
    }

    QString toolPath() const { return programs.filePath(QStringLiteral("bin/tool")); }

    FileTree proc;
    FileTree programs;
    FileTree applications;
    FileTree elsewhere;
    ProcProcessIdentities identities{proc.path(), [this] { return QStringList{applications.path()}; }};
};

TEST_F(ProcProcessIdentitiesTest, ReadsTheProcessFromItsRecords)
{
    EXPECT_EQ(identities.process(100), (Platform::ProcessIdentities::Process{100, 1, 5000, QStringLiteral("/usr/bin/editor")}));
    EXPECT_EQ(identities.process(201), (Platform::ProcessIdentities::Process{201, 200, 6001, std::nullopt}));
    EXPECT_EQ(identities.process(300)->executablePath, toolPath());
    EXPECT_FALSE(identities.process(999));
    EXPECT_FALSE(identities.process(0));
}

TEST_F(ProcProcessIdentitiesTest, TheUnitThenTheLaunchThenTheExecutableNameTheApplication)
{
    const struct {
        qint32 pid;
        std::optional<Platform::ProcessIdentities::Application> application;
    } cases[] = {
        {100, {{"org.example.Editor", "Editor", "accessories-text-editor"}}},
        {200, {{"player", "Player", "/opt/player/icon.png"}}},
        {201, std::nullopt}, // inherited the launch entries of its parent
        {202, std::nullopt}, // a desktop file outside the applications folders
        {300, {{"tool", "Tool", "utilities-terminal"}}},
        {301, std::nullopt},
        {999, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(identities.application(c.pid), c.application) << c.pid;
}
