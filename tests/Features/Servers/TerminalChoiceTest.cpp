#include "Features/Servers/TerminalChoice.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

using Features::Servers::TerminalChoice;
using TerminalApp = TerminalChoice::App;

TEST(TerminalChoice, ReadsOnlyExactRawValuesAndWritesThem)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    EXPECT_EQ(TerminalChoice::stored(defaults), TerminalApp::terminal);
    const struct {
        const char* stored;
        TerminalApp app;
    } cases[] = {{"terminal", TerminalApp::terminal}, {"Terminal", TerminalApp::terminal}, {"iTerm", TerminalApp::terminal}, {"iterm", TerminalApp::terminal},
                 {"defaultHandler", TerminalApp::defaultHandler}, {"", TerminalApp::terminal}, {"konsole", TerminalApp::terminal}};
    for (const auto& c : cases) {
        store.setObject(QStringLiteral("servers.terminalApp"), QString::fromUtf8(c.stored));
        EXPECT_EQ(TerminalChoice::stored(defaults), c.app) << c.stored;
    }
    for (TerminalApp app : TerminalChoice::allCases()) {
        TerminalChoice::store(defaults, app);
        EXPECT_EQ(store.string(QStringLiteral("servers.terminalApp")), TerminalChoice::rawValue(app));
    }
    EXPECT_EQ(TerminalChoice::rawValue(TerminalApp::defaultHandler), QStringLiteral("defaultHandler"));
}

TEST(TerminalChoice, TerminalIsTheSystemsTerminalEmulator)
{
    QStringList asked;
    const auto present = [&asked](const QString& path) { asked.append(path); return true; };
    const auto absent = [](const QString&) { return false; };
    EXPECT_TRUE(TerminalChoice::isInstalled(TerminalApp::terminal, present));
    EXPECT_EQ(asked, QStringList{QStringLiteral("/usr/bin/x-terminal-emulator")});
    EXPECT_FALSE(TerminalChoice::isInstalled(TerminalApp::terminal, absent));
    EXPECT_TRUE(TerminalChoice::isInstalled(TerminalApp::defaultHandler, absent));

    EXPECT_EQ(TerminalChoice::label(TerminalApp::terminal, false), QStringLiteral("Terminal (not installed)"));
    EXPECT_EQ(TerminalChoice::label(TerminalApp::terminal, true), QStringLiteral("Terminal"));
    EXPECT_EQ(TerminalChoice::label(TerminalApp::defaultHandler, true), QStringLiteral("Default terminal"));
}
