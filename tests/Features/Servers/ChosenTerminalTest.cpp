#include "Features/Servers/ChosenTerminal.h"

#include "Core/Settings/Defaults.h"
#include "Features/Servers/TerminalLauncher.h"
#include "Platform/Desktop/Fake/FakeDesktopSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/RequireServer.h"
#include "Support/VirtualDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Servers::ChosenTerminal;
using Features::Servers::TerminalChoice;
using Features::Servers::TerminalLauncher;

namespace {

// Our child processes, running or exited and not yet reaped.
QSet<int> ourChildren()
{
    QSet<int> children;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile list(QStringLiteral("/proc/self/task/%1/children").arg(task));
        if (!list.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& pid : list.readAll().split(' '))
            if (!pid.trimmed().isEmpty())
                children.insert(pid.trimmed().toInt());
    }
    return children;
}

} // namespace

TEST(ChosenTerminal, NamesTheStoredChoiceAndStoresTheExactRawValueOfAnother)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeDesktopSettings settings;
    TerminalLauncher launcher = TerminalLauncher::system([] { return TerminalChoice::App::terminal; }, settings);
    bool terminalInstalled = true;
    ChosenTerminal terminal(launcher, defaults, [&](TerminalChoice::App app) {
        return app == TerminalChoice::App::terminal ? terminalInstalled : TerminalChoice::isInstalled(app);
    });
    for (const auto& [stored, name, chosen] : {std::tuple{"", "Terminal", 0}, std::tuple{"defaultHandler", "Default terminal", 1},
                                               std::tuple{"iTerm", "Terminal", 0}}) {
        store.setObject(QStringLiteral("servers.terminalApp"), QString::fromLatin1(stored));
        EXPECT_EQ(terminal.name(), QString::fromLatin1(name)) << stored;
        EXPECT_EQ(terminal.chosen(), chosen) << stored;
    }
    EXPECT_EQ(terminal.choices(), (QStringList{QStringLiteral("Terminal"), QStringLiteral("Default terminal")}))
        << "only terminals that exist here";
    terminalInstalled = false;
    EXPECT_EQ(terminal.choices().first(), QStringLiteral("Terminal (not installed)")) << "asked as they are read";

    terminal.choose(1);
    EXPECT_EQ(store.string(QStringLiteral("servers.terminalApp")), QStringLiteral("defaultHandler"));
    terminal.choose(0);
    EXPECT_EQ(store.string(QStringLiteral("servers.terminalApp")), QStringLiteral("terminal"));
    terminal.choose(2);
    EXPECT_EQ(store.string(QStringLiteral("servers.terminalApp")), QStringLiteral("terminal")) << "no such choice";
}

// "Open in" starts the terminal in a file's folder, or in a folder itself,
// and names the stored terminal.
TEST(ChosenTerminal, TheFolderVerbOpensWhereTheFileLies)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList startedIn;
    TerminalLauncher launcher(TerminalLauncher::Environment{
        .choice = [] { return TerminalChoice::App::terminal; },
        .systemTerminal = [] { return std::optional(QStringLiteral("/usr/bin/x-terminal-emulator")); },
        .desktopTerminal = [] { return std::optional<QString>(); },
        .resolvedProgram = [](const QString& path) { return path; },
        .startDetached = [&startedIn](const QString&, const QStringList& arguments, const QString& in) {
            EXPECT_TRUE(arguments.isEmpty()) << "nothing runs in it";
            startedIn.append(in);
            return true;
        },
        .scriptFolder = [&folder] { return folder.path(); },
        .later = [](double, std::function<void()>) {},
    });
    ChosenTerminal terminal(launcher, defaults);
    const QString file = folder.filePath(QStringLiteral("it's here.txt"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    const Shell::ActionAlternate onFile = terminal.openInVerb({file, QStringLiteral("/elsewhere/b.txt")});
    EXPECT_EQ(onFile.title, QStringLiteral("Open in Terminal"));
    onFile.run();
    terminal.openInVerb({folder.path()}).run();
    terminal.openInVerb({}).run();
    EXPECT_EQ(startedIn, (QStringList{folder.path(), folder.path()})) << "the first file's folder, a folder itself";
    TerminalChoice::store(defaults, TerminalChoice::App::defaultHandler);
    EXPECT_EQ(terminal.openInVerb({file}).title, QStringLiteral("Open in Default terminal"));
}

// The real system terminal on a private display runs the command as one
// argument: quotes, spaces and the redirection reach sh untouched.
TEST(ChosenTerminal, ARealTerminalRunsTheCommandWithItsQuotesIntact)
{
    if (!QFileInfo(QStringLiteral("/usr/bin/x-terminal-emulator")).isExecutable())
        GTEST_SKIP() << "No x-terminal-emulator here (scripts/setup installs xterm)";
    VirtualDisplay display;
    REQUIRE_SERVER(display);
    const QByteArray previousDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", display.name());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("it's done.txt"));
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeDesktopSettings settings;
    TerminalLauncher launcher = TerminalLauncher::system([] { return TerminalChoice::App::terminal; }, settings);
    ChosenTerminal terminal(launcher, defaults);
    const QSet<int> childrenBefore = ourChildren();
    QString quoted = target;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    EXPECT_TRUE(terminal.run(QStringLiteral("printf '%s' \"ok\" > '") + quoted + u'\'').ok());
    const bool written = eventually([&target] {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) && file.readAll() == "ok";
    }, 15000);
    if (previousDisplay.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", previousDisplay);
    EXPECT_TRUE(written) << "the terminal did not write " << target.toStdString();
    // The terminal closes once its command is done, and is reaped: a tray
    // utility that runs all day keeps no exited terminal of the person's.
    EXPECT_TRUE(eventually([&] { return ourChildren() == childrenBefore; }, 15000)) << "a terminal is left unreaped";
}
