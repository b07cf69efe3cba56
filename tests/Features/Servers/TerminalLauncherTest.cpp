#include "Features/Servers/TerminalLauncher.h"

#include "Features/Servers/ServerService.h"
#include "Platform/Desktop/Fake/FakeDesktopSettings.h"
#include "Support/Eventually.h"
#include "Support/ScopedEnvironment.h"
#include "Support/StoreFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

using Features::Servers::TerminalChoice;
using Features::Servers::TerminalLauncher;

namespace {

// A launcher whose terminals, starts and timers the test sets.
struct LauncherRig {
    QTemporaryDir folder;
    TerminalChoice::App choice = TerminalChoice::App::terminal;
    std::optional<QString> systemTerminal = QStringLiteral("/usr/bin/x-terminal-emulator");
    std::optional<QString> desktopTerminal;
    QString realProgram = QStringLiteral("/usr/bin/gnome-terminal.real");
    bool startsSucceed = true;
    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
    };
    QList<Start> starts;
    QList<std::pair<double, std::function<void()>>> later;

    TerminalLauncher launcher()
    {
        return TerminalLauncher(TerminalLauncher::Environment{
            .choice = [this] { return choice; },
            .systemTerminal = [this] { return systemTerminal; },
            .desktopTerminal = [this] { return desktopTerminal; },
            .resolvedProgram = [this](const QString&) { return realProgram; },
            .startDetached = [this](const QString& program, const QStringList& arguments, const QString& in) {
                starts.append({program, arguments, in});
                return startsSucceed;
            },
            .scriptFolder = [this] { return folder.path(); },
            .later = [this](double seconds, std::function<void()> action) { later.append({seconds, std::move(action)}); },
        });
    }
};

} // namespace

TEST(TerminalLauncher, StartsTheChosenTerminalWithAnArgumentList)
{
    LauncherRig rig;
    EXPECT_FALSE(rig.launcher().run(QStringLiteral("ssh -- 'a b'")));
    ASSERT_EQ(rig.starts.size(), 1);
    EXPECT_EQ(rig.starts[0].program, u"/usr/bin/x-terminal-emulator");
    EXPECT_EQ(rig.starts[0].arguments,
              (QStringList{QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("ssh -- 'a b'")}));
    EXPECT_TRUE(QDir(rig.folder.path()).isEmpty());

    const QList<std::pair<QString, QString>> flags{
        {"gnome-terminal", "--"}, {"kgx", "--"}, {"xfce4-terminal", "-x"}, {"xfce4-terminal.wrapper", "-e"},
        {"gnome-terminal.wrapper", "-e"}, {"konsole", "-e"}, {"xterm", "-e"}, {"lxterm", "-e"}, {"terminator", "-e"}};
    for (const auto& [program, flag] : flags)
        EXPECT_EQ(TerminalLauncher::runFlag(program), flag) << program.toStdString();

    EXPECT_TRUE(rig.launcher().openIn(QStringLiteral("/srv/site")));
    EXPECT_EQ(rig.starts.last().arguments, QStringList());
    EXPECT_EQ(rig.starts.last().folder, u"/srv/site");
}

TEST(TerminalLauncher, TheOtherChoicesRunAPrivateScriptDeletedLater)
{
    struct Case {
        TerminalChoice::App choice;
        std::optional<QString> desktop;
        bool directStartFails;
        QString terminal;
    };
    const QList<Case> cases{
        {TerminalChoice::App::defaultHandler, QStringLiteral("/usr/bin/kgx"), false, "/usr/bin/kgx"},
        {TerminalChoice::App::defaultHandler, std::nullopt, false, "/usr/bin/x-terminal-emulator"},
        {TerminalChoice::App::terminal, std::nullopt, true, "/usr/bin/x-terminal-emulator"},
    };
    for (const Case& c : cases) {
        LauncherRig rig;
        rig.choice = c.choice;
        rig.desktopTerminal = c.desktop;
        rig.realProgram = QStringLiteral("/usr/bin/xterm");
        int calls = 0;
        if (c.directStartFails) {
            rig.startsSucceed = false;
            EXPECT_EQ(rig.launcher().run(QStringLiteral("echo hi")), TerminalLauncher::Failure::couldNotOpenTerminal);
            calls = 2;
        } else {
            EXPECT_FALSE(rig.launcher().run(QStringLiteral("echo hi")));
            calls = 1;
        }
        ASSERT_EQ(rig.starts.size(), calls);
        const LauncherRig::Start& start = rig.starts.last();
        EXPECT_EQ(start.program, c.terminal);
        ASSERT_EQ(start.arguments.size(), 2);
        EXPECT_EQ(start.arguments[0], u"-e");
        const QString script = start.arguments[1];
        EXPECT_TRUE(QFileInfo(script).fileName().contains(
            QRegularExpression(QStringLiteral("^connect-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.command$"))));
        EXPECT_EQ(StoreFolder::read(script),
                  "#!/bin/sh\n# Written by Tessary to open a connection. Safe to delete.\necho hi");
        struct stat status{};
        ASSERT_EQ(::stat(QFile::encodeName(script).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        ASSERT_EQ(rig.later.size(), 1);
        EXPECT_EQ(rig.later[0].first, 20);
        rig.later[0].second();
        EXPECT_FALSE(QFileInfo::exists(script));
    }
}

TEST(TerminalLauncher, SaysWhenNoScriptOrNoTerminalCouldBeHad)
{
    LauncherRig rig;
    rig.systemTerminal.reset();
    EXPECT_EQ(rig.launcher().run(QStringLiteral("x")), TerminalLauncher::Failure::couldNotOpenTerminal);
    EXPECT_FALSE(rig.launcher().openIn(QStringLiteral("/tmp")));
    EXPECT_EQ(rig.later.size(), 1); // the script still goes

    // A file where the folder should be: no script, no terminal asked.
    LauncherRig unwritable;
    unwritable.choice = TerminalChoice::App::defaultHandler;
    StoreFolder::write(unwritable.folder.filePath(QStringLiteral("file")), "x");
    TerminalLauncher launcher(TerminalLauncher::Environment{
        .choice = [] { return TerminalChoice::App::defaultHandler; },
        .systemTerminal = [] { return std::optional(QStringLiteral("/usr/bin/x-terminal-emulator")); },
        .desktopTerminal = [] { return std::optional<QString>(); },
        .resolvedProgram = [](const QString& path) { return path; },
        .startDetached = [&](const QString&, const QStringList&, const QString&) { return true; },
        .scriptFolder = [&] { return unwritable.folder.filePath(QStringLiteral("file")); },
        .later = [](double, std::function<void()>) {},
    });
    EXPECT_EQ(launcher.run(QStringLiteral("x")), TerminalLauncher::Failure::couldNotWriteScript);
}

TEST(TerminalLauncher, TheSweepTakesOnlyCommandFiles)
{
    LauncherRig rig;
    for (const char* name : {"connect-A.command", "other.command", "notes.txt", "x.command.bak"})
        StoreFolder::write(rig.folder.filePath(QString::fromLatin1(name)), "x");
    rig.launcher().sweepLeftoverScripts();
    EXPECT_EQ(QDir(rig.folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("notes.txt"), QStringLiteral("x.command.bak")}));
}

// A connection through a stand-in terminal and a stand-in ssh: the session
// starts with the server's destination as one argument after "--".
TEST(TerminalLauncher, AConnectionRunsInTheTerminal)
{
    QTemporaryDir folder;
    const QString bin = folder.filePath(QStringLiteral("bin"));
    const QString seen = folder.filePath(QStringLiteral("seen"));
    StoreFolder::write(bin + QStringLiteral("/ssh"),
                       QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(seen).toUtf8());
    StoreFolder::write(bin + QStringLiteral("/terminal"), "#!/bin/sh\nshift\nexec \"$@\"\n");
    QFile::setPermissions(bin + QStringLiteral("/ssh"), QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(bin + QStringLiteral("/terminal"), QFile::ReadOwner | QFile::ExeOwner);
    ScopedEnvironment environment;
    environment.set("PATH", bin.toUtf8() + ":/usr/bin:/bin");

    LauncherRig rig;
    TerminalLauncher real(TerminalLauncher::Environment{
        .choice = [] { return TerminalChoice::App::terminal; },
        .systemTerminal = [bin] { return std::optional(bin + QStringLiteral("/terminal")); },
        .desktopTerminal = [] { return std::optional<QString>(); },
        .resolvedProgram = [](const QString& path) { return path; },
        .startDetached = [](const QString& program, const QStringList& arguments, const QString&) {
            return QProcess::startDetached(program, arguments);
        },
        .scriptFolder = [&rig] { return rig.folder.path(); },
        .later = [](double, std::function<void()>) {},
    });
    Features::Servers::ServerService servers(Features::Servers::ServerService::Environment{
        .directory = folder.filePath(QStringLiteral("support")),
        .home = folder.path(),
        .runInTerminal = [&real](const QString& command) -> Base::Result<void> {
            if (const auto failure = real.run(command))
                return Base::failure(TerminalLauncher::failureName(*failure));
            return {};
        },
        .now = [] { return QDateTime::currentDateTimeUtc(); },
    });
    Features::Servers::SSHServer server = Features::Servers::SSHServer::blank();
    server.name = QStringLiteral("web");
    server.host = QStringLiteral("-oProxyCommand=touch pwned; $(id)");
    server.port = 2222;
    servers.add(server);
    servers.connect(server);
    EXPECT_FALSE(servers.lastError());
    ASSERT_TRUE(eventually([&] { return !StoreFolder::read(seen).isEmpty(); }));
    EXPECT_EQ(StoreFolder::read(seen), "-p\n2222\n--\n-oProxyCommand=touch pwned; $(id)\n");
    EXPECT_TRUE(servers.servers().first().lastConnected.has_value());
}

// The desktop's terminal is read from its settings store in-process: a
// gsettings program on the path, slow or not, is never run for it.
TEST(TerminalLauncher, TheDesktopsTerminalComesFromItsSettingsNotAProgram)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString ran = bin.filePath(QStringLiteral("gsettings ran"));
    const auto writeProgram = [&](const QString& name, const QByteArray& body) {
        QFile program(bin.filePath(name));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n" + body);
        program.close();
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    writeProgram(QStringLiteral("gsettings"), "touch '" + ran.toUtf8() + "'\necho \"'other-term'\"\n");
    writeProgram(QStringLiteral("chosen-term"), "");
    ScopedEnvironment environment;
    environment.set("PATH", bin.path().toUtf8() + ':' + qgetenv("PATH"));

    Platform::Fake::FakeDesktopSettings settings;
    const TerminalLauncher launcher = TerminalLauncher::system([] { return TerminalChoice::App::defaultHandler; }, settings);
    const std::optional<QString> unnamed = launcher.terminalFor(TerminalChoice::App::defaultHandler);
    settings.values.insert(QStringLiteral("org.gnome.desktop.default-applications.terminal exec"), QStringLiteral("chosen-term"));
    const std::optional<QString> named = launcher.terminalFor(TerminalChoice::App::defaultHandler);

    EXPECT_NE(unnamed, bin.filePath(QStringLiteral("other-term")));
    EXPECT_EQ(named, bin.filePath(QStringLiteral("chosen-term")));
    EXPECT_FALSE(QFileInfo::exists(ran));
}
