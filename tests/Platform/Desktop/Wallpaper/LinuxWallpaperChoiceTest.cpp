#include "Platform/Desktop/Wallpaper/LinuxWallpaperChoice.h"

#include <gtest/gtest.h>

using Platform::Linux::LinuxWallpaperChoice;
using Desktop = LinuxWallpaperChoice::Desktop;

TEST(LinuxWallpaperChoice, FollowsTheDesktopsNamesThenWhatIsInstalled)
{
    const struct {
        const char* names;
        bool schema;
        bool xwallpaper;
        Desktop chosen;
    } cases[] = {
        {"ubuntu:GNOME", true, true, Desktop::gnome},  {"Budgie:GNOME", true, false, Desktop::gnome},
        {"Pantheon", true, false, Desktop::gnome},     {"Unity", true, false, Desktop::gnome},
        {"GNOME", false, true, Desktop::xwallpaper},   {"GNOME", false, false, Desktop::none},
        {"KDE", true, true, Desktop::plasma},          {"XFCE", true, true, Desktop::xfce},
        {"i3", true, true, Desktop::xwallpaper},       {"", false, false, Desktop::none},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(LinuxWallpaperChoice::choose(QString::fromLatin1(row.names).split(u':', Qt::SkipEmptyParts), row.schema,
                                               row.xwallpaper),
                  row.chosen)
            << row.names;
    }
}
