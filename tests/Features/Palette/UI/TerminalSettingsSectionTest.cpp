#include "Features/Palette/UI/TerminalSettingsSection.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QComboBox>

#include <gtest/gtest.h>

using Features::Palette::TerminalChoice;
using Features::Palette::TerminalSettingsSection;

TEST(TerminalSettingsSection, MarksWhatIsNotInstalledAndWritesTheExactRawValue)
{
    Platform::Fake::FakeUserDefaults store;
    store.setObject(QStringLiteral("servers.terminalApp"), QStringLiteral("iTerm"));
    Core::Defaults defaults(store);
    bool terminalInstalled = true;
    TerminalSettingsSection section(defaults, [&](TerminalChoice::App app) {
        return app == TerminalChoice::App::terminal ? terminalInstalled : TerminalChoice::isInstalled(app);
    });
    EXPECT_EQ(section.app(), TerminalChoice::App::terminal);
    EXPECT_EQ(section.picker()->currentText(), QStringLiteral("Terminal"));
    EXPECT_EQ(section.picker()->count(), 2) << "only terminals that exist here";
    EXPECT_EQ(section.picker()->itemText(1), QStringLiteral("Default terminal"));

    terminalInstalled = false;
    section.show();
    EXPECT_EQ(section.picker()->itemText(0), QStringLiteral("Terminal (not installed)")) << "checked again when shown";

    section.picker()->setCurrentIndex(1);
    emit section.picker()->activated(1);
    EXPECT_EQ(store.string(QStringLiteral("servers.terminalApp")), QStringLiteral("defaultHandler"));
    section.picker()->setCurrentIndex(0);
    emit section.picker()->activated(0);
    EXPECT_EQ(store.string(QStringLiteral("servers.terminalApp")), QStringLiteral("terminal"));
}
