#include "Features/Sound/AppDesktopEntry.h"

#include "Support/FileTree.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

using Features::Sound::AppDesktopEntry;

TEST(AppDesktopEntry, FindsOnlyAnEntryNamedByAPlainFileName)
{
    FileTree home;
    FileTree system;
    home.write("applications/org.gnome.Rhythmbox3.desktop", "[Desktop Entry]\n");
    system.write("applications/org.gnome.Rhythmbox3.desktop", "[Desktop Entry]\n");
    system.write("applications/vlc.desktop", "[Desktop Entry]\n");
    system.write("secret.desktop", "[Desktop Entry]\n");
    system.write("applications/.hidden.desktop", "[Desktop Entry]\n");
    ScopedEnvironment environment;
    environment.set("XDG_DATA_HOME", home.path().toUtf8());
    environment.set("XDG_DATA_DIRS", system.path().toUtf8());

    EXPECT_EQ(AppDesktopEntry::locate(QStringLiteral("org.gnome.Rhythmbox3")),
              home.filePath("applications/org.gnome.Rhythmbox3.desktop"))
        << "the person's own entry first";
    EXPECT_EQ(AppDesktopEntry::locate(QStringLiteral("vlc")), system.filePath("applications/vlc.desktop"));
    for (const char* refused : {"", "../secret", "kde/../../secret", ".hidden", "missing"})
        EXPECT_EQ(AppDesktopEntry::locate(QString::fromUtf8(refused)), std::nullopt) << refused;
}
