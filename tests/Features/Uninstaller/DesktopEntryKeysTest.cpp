#include "Features/Uninstaller/DesktopEntryKeys.h"

#include <gtest/gtest.h>

using Features::Uninstaller::DesktopEntryKeys;

TEST(DesktopEntryKeys, ReadsOnlyTheMainGroupsUntranslatedKeysFirstOneWinning)
{
    const DesktopEntryKeys keys = DesktopEntryKeys::parse(
        "# comment\nName=Outside\n[Desktop Entry]\nName[de]=Notizen\nName = Notes \nName=Second\n"
        "Exec=notes --new %U\r\nStartupWMClass=NotesWin\nIcon=notes\nX-AppImage-Version=2.0\nbroken line\n=orphan\n"
        "[Desktop Action New]\nExec=other\nIcon=other\n");
    EXPECT_EQ(keys.name, QStringLiteral("Notes"));
    EXPECT_EQ(keys.exec, QStringLiteral("notes --new %U"));
    EXPECT_EQ(keys.windowClass, QStringLiteral("NotesWin"));
    EXPECT_EQ(keys.icon, QStringLiteral("notes"));
    EXPECT_EQ(keys.version, QStringLiteral("2.0"));

    const DesktopEntryKeys none = DesktopEntryKeys::parse("[Desktop Action X]\nName=Nothing\n");
    EXPECT_TRUE(none.name.isEmpty());
    EXPECT_TRUE(DesktopEntryKeys::read(QStringLiteral("/nonexistent/entry.desktop")).name.isEmpty());
}
