#include "Features/Palette/TerminalChoice.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

using Features::Palette::TerminalChoice;
using Terminal = TerminalChoice::App;

TEST(TerminalChoice, ReadsOnlyExactRawValuesAndWritesThem)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    EXPECT_EQ(TerminalChoice::stored(defaults), Terminal::terminal);
    const struct {
        const char* stored;
        Terminal app;
    } cases[] = {{"terminal", Terminal::terminal}, {"Terminal", Terminal::terminal}, {"iTerm", Terminal::iTerm}, {"iterm", Terminal::terminal},
                 {"defaultHandler", Terminal::defaultHandler}, {"", Terminal::terminal}, {"konsole", Terminal::terminal}};
    for (const auto& c : cases) {
        store.setObject(QStringLiteral("servers.terminalApp"), QString::fromUtf8(c.stored));
        EXPECT_EQ(TerminalChoice::stored(defaults), c.app) << c.stored;
    }
    for (Terminal app : TerminalChoice::allCases()) {
        TerminalChoice::store(defaults, app);
        EXPECT_EQ(store.string(QStringLiteral("servers.terminalApp")), TerminalChoice::rawValue(app));
    }
    EXPECT_EQ(TerminalChoice::rawValue(Terminal::iTerm), QStringLiteral("iTerm"));
    EXPECT_EQ(TerminalChoice::rawValue(Terminal::defaultHandler), QStringLiteral("defaultHandler"));
}

TEST(TerminalChoice, TerminalIsTheSystemsTerminalEmulatorAndITermIsNeverInstalled)
{
    QStringList asked;
    const auto present = [&asked](const QString& path) { asked.append(path); return true; };
    const auto absent = [](const QString&) { return false; };
    EXPECT_TRUE(TerminalChoice::isInstalled(Terminal::terminal, present));
    EXPECT_EQ(asked, QStringList{QStringLiteral("/usr/bin/x-terminal-emulator")});
    EXPECT_FALSE(TerminalChoice::isInstalled(Terminal::terminal, absent));
    EXPECT_FALSE(TerminalChoice::isInstalled(Terminal::iTerm, present));
    EXPECT_TRUE(TerminalChoice::isInstalled(Terminal::defaultHandler, absent));

    EXPECT_EQ(TerminalChoice::label(Terminal::iTerm, false), QStringLiteral("iTerm (not installed)"));
    EXPECT_EQ(TerminalChoice::label(Terminal::terminal, true), QStringLiteral("Terminal"));
    EXPECT_EQ(TerminalChoice::label(Terminal::defaultHandler, true), QStringLiteral("Default terminal"));
}
