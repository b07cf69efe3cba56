#include "Features/Palette/Rows/Commands/NavigationPaletteSource.h"
#include "Features/Palette/Rows/Commands/NavigationRows.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Hub/PanelSectionDescriptions.h"
#include "Shell/MainWindow/MainWindowNavigation.h"
#include "Shell/Palette/Action.h"
#include "Support/AllPanelSections.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Core::PanelSection;
using Shell::Action;
using Features::Palette::NavigationPaletteSource;
using Features::Palette::NavigationRows;
using Features::Palette::NavigationState;
using Features::Palette::NavigationTargets;
using Shell::MainDestination;

namespace {

const QStringList sectionIDs{"panel.volume",   "panel.displays",  "panel.system",     "panel.network",
                             "panel.disks",    "panel.files",     "panel.battery",    "panel.clipboard",
                             "panel.keyboard", "panel.controls",  "panel.timer",      "panel.devServers",
                             "panel.containers", "panel.aiUsage", "panel.ssh"};

QStringList idsOf(const QList<Action>& rows)
{
    QStringList ids;
    for (const Action& row : rows)
        ids.append(row.id());
    return ids;
}

const Action& rowWithID(const QList<Action>& rows, const QString& id)
{
    const auto found = std::find_if(rows.cbegin(), rows.cend(), [&id](const Action& row) { return row.id() == id; });
    EXPECT_NE(found, rows.cend()) << id.toStdString();
    return *found;
}

// Records what the rows ask of the windows, in order.
struct RecordedTargets {
    QStringList calls;

    NavigationTargets targets()
    {
        return {
            .openPanelSection = [this](PanelSection section) {
                calls.append("panel " + QString::fromLatin1(Core::EnumNames<PanelSection>::names[size_t(section)]));
            },
            .openSettings = [this] { calls.append("settings"); },
            .openPage = [this](MainDestination page) { calls.append("page " + Shell::MainDestinations::rawValue(page)); },
            .setEnvironmentMode = [this](Shell::EnvironmentMode mode) { calls.append("mode " + QString::number(int(mode))); },
            .setApplicationsTab = [this](Shell::ApplicationsTab tab) { calls.append("tab " + QString::number(int(tab))); },
            .checkForUpdates = [this] { calls.append("update"); },
        };
    }
};

// The sections as the features describe them.
const Shell::PanelSectionDescriptions& describedSections()
{
    static const Shell::Contributions contributions = Tests::describedPanelSections();
    static const Shell::PanelSectionDescriptions sections(contributions);
    return sections;
}

NavigationState everyPage()
{
    return {.sections = describedSections(),
            .sectionRequirement = [](PanelSection) { return std::optional<QString>(); },
            .hasPage = [](MainDestination) { return true; },
            .updatesReady = false};
}

} // namespace

TEST(NavigationRows, SectionsComeFirstThenTheWindowsInTheirFixedOrder)
{
    RecordedTargets recorded;
    const QList<Action> rows = NavigationRows::rows(everyPage(), recorded.targets());

    QStringList expected = sectionIDs;
    expected += QStringList{"window.settings",  "window.health",      "window.storage", "window.processes",
                            "window.uninstaller", "window.servers",   "window.homebrew", "window.environment",
                            "window.path",      "window.inspector",   "window.services", "window.snippets",
                            "window.aiUsage",   "tessary.update"};
    EXPECT_EQ(idsOf(rows), expected);

    struct Expected {
        QString id;
        QString title;
        QString group;
        int scoreOffset;
    };
    const QList<Expected> table{
        {"panel.volume", "Open Volume Mixer", "Tray panel", 0},
        {"panel.ssh", "Open SSH", "Tray panel", 0},
        {"window.settings", "Open Tessary settings", "Tessary windows", 60},
        {"window.storage", "Open Cleanup", "Tessary windows", 10},
        {"window.uninstaller", "Uninstall an app", "Tessary windows", 60},
        {"window.path", "Inspect PATH", "Tessary windows", 0},
        {"tessary.update", "Check for Tessary updates", "Tessary", 0},
    };
    for (const Expected& want : table) {
        const Action& row = rowWithID(rows, want.id);
        EXPECT_EQ(row.title(), want.title);
        EXPECT_EQ(row.group(), want.group);
        EXPECT_EQ(row.scoreOffset(), want.scoreOffset);
        EXPECT_TRUE(row.remembers());
    }
}

// The AI Usage page and the AI Usage section would both be "Open AI Usage":
// the page's row stands for the section's, and no other page hides a section.
TEST(NavigationRows, APageNamedAsASectionStandsForItsRow)
{
    RecordedTargets recorded;
    const QList<Action> rows = NavigationRows::rows(everyPage(), recorded.targets());
    QStringList hidden;
    for (const Action& row : rows)
        hidden += row.supersedes();
    hidden.removeIf([](const QString& id) { return !id.startsWith(QLatin1String("panel.")); });
    EXPECT_EQ(hidden, QStringList{"panel.aiUsage"});
    EXPECT_EQ(rowWithID(rows, "window.aiUsage").title(), rowWithID(rows, "panel.aiUsage").title());
}

TEST(NavigationRows, SectionRowsCarryTheSectionsTextsAndWords)
{
    RecordedTargets recorded;
    const QList<Action> rows = NavigationRows::rows(everyPage(), recorded.targets());

    const Action& network = rowWithID(rows, "panel.network");
    EXPECT_EQ(network.subtitle(), "Throughput, the connection's details, Speed Test and VPNs");
    EXPECT_EQ(network.symbol(), "globe");
    EXPECT_EQ(network.keywords(), (QStringList{"panel", "tab", "section", "wifi", "wi-fi", "wireless", "internet", "ip",
                                             "router", "dns", "ethernet", "hotspot"}));
    // The haystack: title, subtitle, then the keywords.
    EXPECT_EQ(network.haystack().at(1).text, "throughput, the connection's details, speed test and vpns");
    EXPECT_EQ(network.haystack().at(2).text, "panel");
    EXPECT_EQ(rowWithID(rows, "panel.clipboard").keywords(), (QStringList{"panel", "tab", "section"}));
    EXPECT_EQ(rowWithID(rows, "panel.battery").subtitle(), "Charge, health, accessories and keeping the computer awake");

    rowWithID(rows, "panel.containers").run()();
    EXPECT_EQ(recorded.calls, QStringList{"panel containers"});
}

TEST(NavigationRows, KeywordsListOpenButNotWindowForTheSettingsAndTheUninstaller)
{
    RecordedTargets recorded;
    const QList<Action> rows = NavigationRows::rows(everyPage(), recorded.targets());
    for (const QString id : {"window.settings", "window.uninstaller"}) {
        EXPECT_TRUE(rowWithID(rows, id).keywords().contains("open")) << id.toStdString();
        EXPECT_FALSE(rowWithID(rows, id).keywords().contains("window")) << id.toStdString();
    }
    EXPECT_TRUE(rowWithID(rows, "window.health").keywords().endsWith("window"));
    EXPECT_EQ(rowWithID(rows, "window.settings").keywords(),
              (QStringList{"settings", "preferences", "prefs", "options", "tessary settings", "open"}));
}

TEST(NavigationRows, PageRowsSetTheModeOrTabBeforeShowingThePage)
{
    RecordedTargets recorded;
    const QList<Action> rows = NavigationRows::rows(everyPage(), recorded.targets());
    for (const QString id : {"window.path", "window.services", "window.environment", "window.uninstaller",
                             "window.storage", "window.settings"})
        rowWithID(rows, id).run()();
    EXPECT_EQ(recorded.calls, (QStringList{"mode 1", "page environment", "mode 2", "page environment", "mode 0",
                                           "page environment", "tab 0", "page applications", "page storage",
                                           "settings"}));
}

TEST(NavigationRows, PagesNoFeatureBroughtHaveNoRows)
{
    NavigationState state = everyPage();
    state.hasPage = [](MainDestination page) {
        return page == MainDestination::storage || page == MainDestination::snippets;
    };
    RecordedTargets recorded;
    const QList<Action> rows = NavigationRows::rows(state, recorded.targets());
    EXPECT_EQ(idsOf(rows).mid(sectionIDs.size()),
              (QStringList{"window.settings", "window.storage", "window.snippets", "tessary.update"}));
}

TEST(NavigationRows, TheUpdateRowRunsOnlyWhereTheUpdaterIsReady)
{
    NavigationState state = everyPage();
    RecordedTargets recorded;
    EXPECT_EQ(NavigationRows::rows(state, recorded.targets()).last().requirement(),
              "Updates are not set up in this build");
    state.updatesReady = true;
    const Action update = NavigationRows::rows(state, recorded.targets()).last();
    EXPECT_FALSE(update.requirement());
    update.run()();
    EXPECT_EQ(recorded.calls, QStringList{"update"});
}

TEST(NavigationRows, TheUpdateCheckComesLastOfThePalettesOwn)
{
    RecordedTargets recorded;
    EXPECT_EQ(NavigationRows::rows(everyPage(), recorded.targets()).last().id(), "tessary.update");
}

namespace {

// The real source over a settings store and the features' contributions.
class NavigationSourceTest : public ::testing::Test {
protected:
    QList<Action> build()
    {
        RecordedTargets recorded;
        NavigationPaletteSource source(defaults, contributions, [] { return false; }, recorded.targets());
        return source.rows({});
    }

    std::optional<QString> requirementOf(const QString& id) { return rowWithID(build(), id).requirement(); }

    void switchSection(PanelSection section, bool on)
    {
        defaults.setPanelSections(Core::PanelSectionPreference::setting(section, on, defaults.panelSections()));
    }

    Platform::Fake::FakeUserDefaults userDefaults;
    Core::Defaults defaults{userDefaults};
    Shell::Contributions contributions;
};

} // namespace

TEST_F(NavigationSourceTest, ASectionsRequirementFollowsThePanelsSettingsAndThisMachine)
{
    bool dockerFound = false;
    contributions.add(Shell::Contributions::PanelSection{
        .section = PanelSection::containers, .isAvailable = [&dockerFound] { return dockerFound; }});
    for (PanelSection section : {PanelSection::volume, PanelSection::system, PanelSection::containers})
        switchSection(section, true);
    switchSection(PanelSection::ssh, false);

    const std::optional<QString> cannotRun = QString("This computer cannot run it");
    const std::optional<QString> switchedOff = QString("Switched off in Settings");
    EXPECT_EQ(requirementOf("panel.system"), std::nullopt);
    // No version rule for the volume mixer here.
    EXPECT_EQ(requirementOf("panel.volume"), std::nullopt);
    EXPECT_EQ(requirementOf("panel.ssh"), switchedOff);
    // Missing Docker wins over the switch, either way.
    EXPECT_EQ(requirementOf("panel.containers"), cannotRun);
    switchSection(PanelSection::containers, false);
    EXPECT_EQ(requirementOf("panel.containers"), cannotRun);

    // The next build follows the change.
    dockerFound = true;
    switchSection(PanelSection::ssh, true);
    EXPECT_EQ(requirementOf("panel.containers"), switchedOff);
    EXPECT_EQ(requirementOf("panel.ssh"), std::nullopt);
}

TEST_F(NavigationSourceTest, ListsThePagesTheFeaturesBroughtAndBuildsTheSameRowsTwice)
{
    contributions.add(Shell::Contributions::Page{MainDestination::snippets});
    const QList<Action> first = build();
    EXPECT_EQ(idsOf(first).mid(sectionIDs.size()), (QStringList{"window.settings", "window.snippets", "tessary.update"}));
    EXPECT_EQ(first, build());
}
