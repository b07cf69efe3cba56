#include "Features/QuickActions/QuickActionService.h"
#include "Features/QuickActions/QuickPaletteSource.h"
#include "Platform/Desktop/Fake/FakeDesktopSettings.h"
#include "Platform/Displays/Fake/FakeDisplaySleep.h"
#include "Platform/Desktop/Fake/FakeSessionActions.h"

#include <gtest/gtest.h>

using namespace Features::QuickActions;

namespace {

struct QuickRowsRig {
    Platform::Fake::FakeDesktopSettings settings;
    Platform::Fake::FakeSessionActions session;
    Platform::Fake::FakeDisplaySleep displaySleep;
    // On GNOME, whose colour scheme the desktop follows.
    QuickActionService service{DesktopSwitches(settings, nullptr, {QStringLiteral("GNOME")}), session, displaySleep};
    QuickPaletteSource source{service};
};

QStringList quickTitles(const QList<Shell::Action>& rows)
{
    QStringList titles;
    for (const Shell::Action& row : rows)
        titles.append(row.id() + QStringLiteral(" | ") + row.title() + QStringLiteral(" | ")
                      + row.requirement().value_or(QString()));
    return titles;
}

} // namespace

TEST(QuickPaletteSource, TenRowsTitledByTheStateReadAtOpening)
{
    QuickRowsRig rig;
    rig.settings.values.insert(QStringLiteral("org.gnome.desktop.interface color-scheme"), QStringLiteral("prefer-dark"));
    rig.settings.values.insert(QStringLiteral("org.gtk.Settings.FileChooser show-hidden"), true);
    rig.service.setVolumes({[] { return 0; }, [] {}});
    rig.service.setKeyboardLight({[] { return std::optional(0.0); }, [] {}, [] { return true; }, {}});
    const QList<Shell::Action> rows = rig.source.rows({});
    EXPECT_EQ(quickTitles(rows),
              (QStringList{
                  QStringLiteral("quick.darkMode | Switch to light mode | "),
                  QStringLiteral("quick.hiddenFiles | Hide hidden files in the file manager | "),
                  QStringLiteral("quick.desktopIcons | Show the desktop icons | Not available on this computer"),
                  QStringLiteral("quick.fixedSpaces | Keep workspaces in a fixed order | Not available on this computer"),
                  QStringLiteral("quick.keyboardLight | Keyboard light on | "),
                  QStringLiteral("quick.lockScreen | Lock the screen | "),
                  QStringLiteral("quick.sleepMac | Put this computer to sleep | "),
                  QStringLiteral("quick.sleepDisplay | Turn off the display | "),
                  QStringLiteral("quick.screenSaver | Start the screen saver | "),
                  QStringLiteral("quick.ejectAll | Eject all disks | Nothing to eject"),
              }));
    for (const Shell::Action& row : rows)
        EXPECT_EQ(row.group(), QStringLiteral("Quick actions"));

    // Light and showing nothing hidden; no disk count wired in.
    QuickRowsRig light;
    light.settings.values.insert(QStringLiteral("org.gnome.desktop.interface color-scheme"), QStringLiteral("default"));
    light.settings.values.insert(QStringLiteral("org.gtk.Settings.FileChooser show-hidden"), false);
    const QStringList lightTitles = quickTitles(light.source.rows({}));
    EXPECT_EQ(lightTitles.at(0), QStringLiteral("quick.darkMode | Switch to dark mode | "));
    EXPECT_EQ(lightTitles.at(1), QStringLiteral("quick.hiddenFiles | Show hidden files in the file manager | "));
    EXPECT_EQ(lightTitles.at(9), QStringLiteral("quick.ejectAll | Eject all disks | Not available"));

    // Running a row runs the action as it is then.
    light.source.rows({}).first().run()();
    EXPECT_EQ(light.settings.writes,
              QStringList{QStringLiteral("org.gnome.desktop.interface color-scheme=prefer-dark")});
}
