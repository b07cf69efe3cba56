#include "Features/Servers/ChosenTerminal.h"

#include "Core/Settings/Defaults.h"
#include "Features/Servers/TerminalLauncher.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/VirtualDisplay.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Servers::ChosenTerminal;
using Features::Servers::TerminalChoice;
using Features::Servers::TerminalLauncher;

TEST(ChosenTerminal, NamesTheStoredChoiceAndStoresTheExactRawValueOfAnother)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    TerminalLauncher launcher = TerminalLauncher::system([] { return TerminalChoice::App::terminal; });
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

// The real system terminal on a private display runs the command as one
// argument: quotes, spaces and the redirection reach sh untouched.
TEST(ChosenTerminal, ARealTerminalRunsTheCommandWithItsQuotesIntact)
{
    if (!QFileInfo(QStringLiteral("/usr/bin/x-terminal-emulator")).isExecutable())
        GTEST_SKIP() << "No x-terminal-emulator here (scripts/setup installs xterm)";
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << "Xvfb could not start";
    const QByteArray previousDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", display.name());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("it's done.txt"));
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    TerminalLauncher launcher = TerminalLauncher::system([] { return TerminalChoice::App::terminal; });
    ChosenTerminal terminal(launcher, defaults);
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
}
