#include "Features/Palette/Rows/SettingsPaneRows.h"
#include "Features/Palette/Rows/SettingsPaneTable.h"
#include "Features/Palette/Rows/SettingsPanesPaletteSource.h"

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::SettingsPaneRows;
using Features::Palette::SettingsPaneTable;
using Features::Palette::SettingsPanesPaletteSource;

namespace {

QStringList everyPane()
{
    QStringList ids;
    for (const SettingsPaneTable::Pane& pane : SettingsPaneTable::panes())
        ids.append(pane.id);
    return ids;
}

} // namespace

TEST(SettingsPaneRows, EveryPaneKeepsItsStoredNameInTheIdAndIsTitledByItsPaletteName)
{
    const struct {
        const char* id;
        const char* title;
        const char* symbol;
    } expected[] = {
        {"settings.General", "General settings", "gearshape"},
        {"settings.Keyboard Shortcuts", "Keyboard Shortcuts settings", "command"},
        {"settings.Sections", "Sections settings", "square.grid.2x2"},
        {"settings.Controls", "Controls settings", "switch.2"},
        {"settings.Hub", "Hub settings", "square.grid.3x3"},
        {"settings.Menu bar", "Tray settings", "menubar.rectangle"},
        {"settings.Clipboard", "Clipboard settings", "doc.on.clipboard"},
        {"settings.Snippets", "Snippets settings", "text.append"},
        {"settings.Screenshots", "Screenshots settings", "camera.viewfinder"},
        {"settings.Windows", "Windows settings", "macwindow"},
        {"settings.Sound", "Sound settings", "speaker.wave.2"},
        {"settings.Keyboard", "Keyboard settings", "keyboard"},
        {"settings.Mouse", "Mouse settings", "computermouse"},
        {"settings.Displays", "Displays settings", "display"},
        {"settings.Keep Awake", "Keep Awake settings", "cup.and.saucer.fill"},
        {"settings.Disks", "Files and Disks settings", "internaldrive"},
        {"settings.Network", "System settings", "gauge.with.dots.needle.33percent"},
        {"settings.Alerts", "Notifications settings", "bell"},
        {"settings.Permissions", "Permissions settings", "hand.raised.fill"},
        {"settings.Command Palette", "Command Palette settings", "magnifyingglass"},
        {"settings.Presentation", "Presentation settings", "rectangle.on.rectangle"},
        {"settings.Notch Hub", "Notch Hub settings", "capsule.tophalf.filled"},
        {"settings.Radial Menu", "Radial Menu settings", "circle.dashed"},
        {"settings.Shelf and Scratchpad", "Shelf and Scratchpad settings", "tray.full"},
        {"settings.Apps and Dock", "Apps and task bar settings", "dock.rectangle"},
        {"settings.Focus Timer", "Focus Timer settings", "timer"},
        {"settings.Water Reminder", "Water Reminder settings", "drop.fill"},
    };
    const QList<Action> rows = SettingsPaneRows::build(everyPane(), [](const QString&) {});
    ASSERT_EQ(rows.size(), std::size(expected));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].id(), expected[i].id);
        EXPECT_EQ(rows[i].title(), expected[i].title);
        EXPECT_EQ(rows[i].symbol(), expected[i].symbol) << expected[i].id;
        EXPECT_EQ(rows[i].group(), "Settings");
        EXPECT_TRUE(rows[i].isSearchOnly());
        EXPECT_EQ(rows[i].keywords().mid(rows[i].keywords().size() - 2), (QStringList{"preferences", "prefs"}));
    }
}

TEST(SettingsPaneRows, SearchWordsComeBeforeTheTextsThePaneShows)
{
    const QList<Action> rows = SettingsPaneRows::build({QStringLiteral("network")}, [](const QString&) {});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].keywords(),
              (QStringList{"network", "network throughput", "monitoring", "sample every", "sensors", "temperature",
                           "fans", "smc", "speed test", "Read temperature, power and fan sensors",
                           "Read sensors every", "Check the network every", "Sensors", "How often",
                           "Network monitoring", "preferences", "prefs"}));
    // Typing "system" finds it by its title.
    EXPECT_EQ(rows[0].haystack().first().text, "system settings");
}

TEST(SettingsPanesPaletteSource, OffersOnlyThePanesTheWindowHasAndOpensItThere)
{
    QStringList panes{QStringLiteral("permissions"), QStringLiteral("commandPalette")};
    QStringList shown;
    SettingsPanesPaletteSource source({[&panes] { return panes; }, [&shown](const QString& pane) { shown.append(pane); }});
    const QList<Action> rows = source.rows({});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].id(), "settings.Permissions");
    EXPECT_EQ(rows[1].id(), "settings.Command Palette");
    rows[1].run()();
    EXPECT_EQ(shown, QStringList{"commandPalette"});
    EXPECT_EQ(source.rows({}), SettingsPaneRows::build(panes, [](const QString&) {}));

    panes.append(QStringLiteral("keepAwake"));
    EXPECT_EQ(source.rows({}).size(), 3);
}
