#include "Features/Palette/Engine/ActionMatcher.h"
#include "Features/Palette/Rows/Commands/SettingsPaneRows.h"
#include "Features/Palette/Rows/Commands/SettingsPanesPaletteSource.h"
#include "Features/Palette/Rows/PolishPass.h"
#include "Shell/Settings/SettingsPanes.h"
#include "Support/AllSettingsPanes.h"

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::SettingsPaneRows;
using Features::Palette::SettingsPanesPaletteSource;
using Pane = Shell::Contributions::SettingsPane;

TEST(SettingsPaneRows, EachPaneKeepsItsStoredNameInTheIdAndIsTitledAsTheWindowShowsIt)
{
    // Added out of order: the rows follow the panes' fixed order.
    const QList<Pane> panes{
        {Shell::SettingsPane::keepAwake, QStringLiteral("Keep Awake"), {}, QStringLiteral("cup.and.saucer.fill")},
        {Shell::SettingsPane::menuBar, QStringLiteral("Menu bar"), QStringLiteral("Tray"), QStringLiteral("menubar.rectangle")},
        {Shell::SettingsPane::network, QStringLiteral("Network"), QStringLiteral("System"),
         QStringLiteral("gauge.with.dots.needle.33percent")},
        {Shell::SettingsPane::appsAndDock, QStringLiteral("Apps and Dock"), QStringLiteral("Apps and Task Bar"),
         QStringLiteral("dock.rectangle")},
    };
    const struct {
        const char* id;
        const char* title;
        const char* symbol;
    } expected[] = {
        {"settings.Menu bar", "Tray settings", "menubar.rectangle"},
        {"settings.Keep Awake", "Keep Awake settings", "cup.and.saucer.fill"},
        {"settings.Network", "System settings", "gauge.with.dots.needle.33percent"},
        {"settings.Apps and Dock", "Apps and Task Bar settings", "dock.rectangle"},
    };
    const QList<Action> rows = SettingsPaneRows::build(panes, [](const QString&) {});
    ASSERT_EQ(rows.size(), std::size(expected));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].id(), expected[i].id);
        EXPECT_EQ(rows[i].title(), expected[i].title);
        EXPECT_EQ(rows[i].symbol(), expected[i].symbol) << expected[i].id;
        EXPECT_EQ(rows[i].group(), "Settings");
        EXPECT_TRUE(rows[i].isSearchOnly());
    }
}

TEST(SettingsPaneRows, SearchWordsComeBeforeTheTextsThePaneShows)
{
    const Pane network{.pane = Shell::SettingsPane::network,
                       .rawValue = QStringLiteral("Network"),
                       .navigationTitle = QStringLiteral("System"),
                       .symbol = QStringLiteral("gauge"),
                       .synonyms = {QStringLiteral("network"), QStringLiteral("sensors")},
                       .labels = {QStringLiteral("Read sensors every"), QStringLiteral("Network monitoring")}};
    const QList<Action> rows = SettingsPaneRows::build({network}, [](const QString&) {});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].keywords(), (QStringList{"network", "sensors", "Read sensors every", "Network monitoring",
                                               "preferences", "prefs"}));
    // Typing "system" finds it by its title.
    EXPECT_EQ(rows[0].haystack().first().text, "system settings");
}

TEST(SettingsPanesPaletteSource, OffersOnlyThePanesTheWindowHasAndOpensItThere)
{
    QList<Pane> panes{{Shell::SettingsPane::commandPalette, QStringLiteral("Command Palette")},
                      {Shell::SettingsPane::permissions, QStringLiteral("Permissions")}};
    QStringList shown;
    SettingsPanesPaletteSource source({[&panes] { return panes; }, [&shown](const QString& pane) { shown.append(pane); }});
    const QList<Action> rows = source.rows({});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].id(), "settings.Permissions");
    EXPECT_EQ(rows[1].id(), "settings.Command Palette");
    rows[1].run()();
    EXPECT_EQ(shown, QStringList{"commandPalette"});
    EXPECT_EQ(source.rows({}), SettingsPaneRows::build(panes, [](const QString&) {}));

    panes.append({Shell::SettingsPane::keepAwake, QStringLiteral("Keep Awake")});
    EXPECT_EQ(source.rows({}).size(), 3);
}

// The palette finds and orders the settings rows as the window's search does
// its panes: "keep settings" lists what the window lists for "keep", in its
// order, and letters scattered through a title find no pane.
TEST(SettingsPanesPaletteSource, RanksItsRowsAsTheSettingsWindowRanksThePanes)
{
    Shell::Contributions contributions;
    for (const Pane& pane : Tests::allSettingsPanes())
        contributions.add(pane);
    SettingsPanesPaletteSource source({[&contributions] { return contributions.settingsPanes(); }, [](const QString&) {},
                                       [&contributions] { return Shell::SettingsPanes(contributions); }});
    const QList<Action> rows = Features::Palette::PolishPass::polished(source.rows({}));
    const Shell::SettingsPanes panes(contributions);
    for (const char* words : {"keep", "sound", "network", "key board", "leftovers"}) {
        SCOPED_TRACE(words);
        QStringList palette;
        for (const Action& row : Features::Palette::ActionMatcher::rank(rows, QString::fromLatin1(words) + " settings", {}))
            palette.append(row.id());
        QStringList window;
        for (Shell::SettingsPane pane : panes.ranked(QString::fromLatin1(words)))
            window.append(QStringLiteral("settings.") + panes.entry(pane)->rawValue);
        EXPECT_EQ(palette, window);
    }
    EXPECT_TRUE(Features::Palette::ActionMatcher::rank(rows, QStringLiteral("kpawk"), {}).isEmpty());
}
