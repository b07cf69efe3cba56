#include "Features/Palette/TerminalChoice.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

using Features::Palette::TerminalChoice;
using App = TerminalChoice::App;

TEST(TerminalChoice, ReadsOnlyExactRawValuesAndWritesThem)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    EXPECT_EQ(TerminalChoice::stored(defaults), App::terminal);
    const struct {
        const char* stored;
        App app;
    } cases[] = {{"terminal", App::terminal}, {"Terminal", App::terminal}, {"iTerm", App::iTerm}, {"iterm", App::terminal},
                 {"defaultHandler", App::defaultHandler}, {"", App::terminal}, {"konsole", App::terminal}};
    for (const auto& c : cases) {
        store.setObject(QStringLiteral("servers.terminalApp"), QString::fromUtf8(c.stored));
        EXPECT_EQ(TerminalChoice::stored(defaults), c.app) << c.stored;
    }
    for (App app : TerminalChoice::allCases()) {
        TerminalChoice::store(defaults, app);
        EXPECT_EQ(store.string(QStringLiteral("servers.terminalApp")), TerminalChoice::rawValue(app));
    }
    EXPECT_EQ(TerminalChoice::rawValue(App::iTerm), QStringLiteral("iTerm"));
    EXPECT_EQ(TerminalChoice::rawValue(App::defaultHandler), QStringLiteral("defaultHandler"));
}

TEST(TerminalChoice, TerminalIsTheSystemsTerminalEmulatorAndITermIsNeverInstalled)
{
    QStringList asked;
    const auto present = [&asked](const QString& path) { asked.append(path); return true; };
    const auto absent = [](const QString&) { return false; };
    EXPECT_TRUE(TerminalChoice::isInstalled(App::terminal, present));
    EXPECT_EQ(asked, QStringList{QStringLiteral("/usr/bin/x-terminal-emulator")});
    EXPECT_FALSE(TerminalChoice::isInstalled(App::terminal, absent));
    EXPECT_FALSE(TerminalChoice::isInstalled(App::iTerm, present));
    EXPECT_TRUE(TerminalChoice::isInstalled(App::defaultHandler, absent));

    EXPECT_EQ(TerminalChoice::label(App::iTerm, false), QStringLiteral("iTerm (not installed)"));
    EXPECT_EQ(TerminalChoice::label(App::terminal, true), QStringLiteral("Terminal"));
    EXPECT_EQ(TerminalChoice::label(App::defaultHandler, true), QStringLiteral("Default terminal"));
}
