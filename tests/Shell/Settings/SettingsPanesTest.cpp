#include "Shell/Settings/SettingsPanes.h"

#include <gtest/gtest.h>

using Shell::SettingsPane;
using Shell::SettingsPaneGroup;
using Shell::SettingsPanes;

TEST(SettingsPanes, EveryPaneHasItsIdRawValueAndGroupAndIsFoundByThemExactly)
{
    const struct {
        const char* id;
        const char* rawValue;
        SettingsPaneGroup group;
    } expected[] = {
        {"general", "General", SettingsPaneGroup::tessary},
        {"shortcuts", "Keyboard Shortcuts", SettingsPaneGroup::tessary},
        {"sections", "Sections", SettingsPaneGroup::tessary},
        {"controls", "Controls", SettingsPaneGroup::tessary},
        {"hub", "Hub", SettingsPaneGroup::tools},
        {"menuBar", "Menu bar", SettingsPaneGroup::tessary},
        {"clipboard", "Clipboard", SettingsPaneGroup::tools},
        {"snippets", "Snippets", SettingsPaneGroup::tools},
        {"screenshots", "Screenshots", SettingsPaneGroup::tools},
        {"windows", "Windows", SettingsPaneGroup::computer},
        {"sound", "Sound", SettingsPaneGroup::computer},
        {"keyboard", "Keyboard", SettingsPaneGroup::computer},
        {"mouse", "Mouse", SettingsPaneGroup::computer},
        {"displays", "Displays", SettingsPaneGroup::computer},
        {"keepAwake", "Keep Awake", SettingsPaneGroup::computer},
        {"disks", "Disks", SettingsPaneGroup::system},
        {"network", "Network", SettingsPaneGroup::system},
        {"alerts", "Alerts", SettingsPaneGroup::system},
        {"permissions", "Permissions", SettingsPaneGroup::tessary},
        {"commandPalette", "Command Palette", SettingsPaneGroup::tools},
        {"presentation", "Presentation", SettingsPaneGroup::computer},
        {"notchHub", "Notch Hub", SettingsPaneGroup::tessary},
        {"radialMenu", "Radial Menu", SettingsPaneGroup::tools},
        {"shelf", "Shelf and Scratchpad", SettingsPaneGroup::tools},
        {"appsAndDock", "Apps and Dock", SettingsPaneGroup::computer},
        {"focusTimer", "Focus Timer", SettingsPaneGroup::tools},
        {"waterReminder", "Water Reminder", SettingsPaneGroup::tools},
    };
    const QList<SettingsPane> all = SettingsPanes::all();
    ASSERT_EQ(all.size(), std::size(expected));
    for (qsizetype i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(SettingsPanes::id(all[i]), expected[i].id);
        EXPECT_EQ(SettingsPanes::rawValue(all[i]), expected[i].rawValue);
        EXPECT_EQ(SettingsPanes::group(all[i]), expected[i].group);
        EXPECT_EQ(SettingsPanes::fromID(QString::fromLatin1(expected[i].id)), all[i]);
        EXPECT_EQ(SettingsPanes::fromRawValue(QString::fromLatin1(expected[i].rawValue)), all[i]);
    }
    for (const char* near : {"Menu Bar", "general", "Keep awake", " Sections", ""})
        EXPECT_FALSE(SettingsPanes::fromRawValue(QString::fromLatin1(near))) << near;
}

TEST(SettingsPanes, TheSidebarListsEachGroupInItsOwnOrder)
{
    const QList<SettingsPane> sidebar = SettingsPanes::sidebarOrder();
    ASSERT_EQ(sidebar.size(), SettingsPanes::all().size());
    QStringList ids;
    for (SettingsPane pane : sidebar)
        ids.append(SettingsPanes::id(pane));
    EXPECT_EQ(ids, (QStringList{"general", "permissions", "shortcuts", "controls", "sections", "menuBar", "notchHub",
                                "commandPalette", "hub", "radialMenu", "clipboard", "snippets", "screenshots", "shelf",
                                "focusTimer", "waterReminder", "windows", "appsAndDock", "keyboard", "mouse", "sound",
                                "displays", "keepAwake", "presentation", "disks", "network", "alerts"}));
    // Groups never interleave.
    for (qsizetype i = 1; i < sidebar.size(); ++i)
        EXPECT_LE(SettingsPanes::group(sidebar[i - 1]), SettingsPanes::group(sidebar[i]));
}
