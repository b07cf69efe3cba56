#include "Shell/Settings/SettingsPanes.h"

#include "Shell/Contributions.h"
#include "Support/AllSettingsPanes.h"

#include <gtest/gtest.h>

using Shell::SettingsPane;
using Shell::SettingsPaneGroup;
using Shell::SettingsPanes;

namespace {

Shell::Contributions everyContributedPane()
{
    Shell::Contributions contributions;
    // Added back to front: the listing's order comes from groups and positions.
    QList<Shell::Contributions::SettingsPane> panes = Tests::allSettingsPanes();
    for (auto pane = panes.crbegin(); pane != panes.crend(); ++pane)
        contributions.add(*pane);
    return contributions;
}

// "Tools: Clipboard | Computer: Keep Awake, Presentation"
QString shownGroups(const QList<Shell::SettingsPaneGroupListing>& groups, const SettingsPanes& panes)
{
    QStringList parts;
    for (const Shell::SettingsPaneGroupListing& group : groups) {
        QStringList titles;
        for (SettingsPane pane : group.panes)
            titles.append(panes.entry(pane)->navigationTitle);
        parts.append(group.title + QStringLiteral(": ") + titles.join(QStringLiteral(", ")));
    }
    return parts.join(QStringLiteral(" | "));
}

} // namespace

TEST(SettingsPanes, IdsAreFixedAndFoundExactly)
{
    EXPECT_EQ(SettingsPanes::id(SettingsPane::general), QStringLiteral("general"));
    EXPECT_EQ(SettingsPanes::id(SettingsPane::menuBar), QStringLiteral("menuBar"));
    EXPECT_EQ(SettingsPanes::id(SettingsPane::waterReminder), QStringLiteral("waterReminder"));
    for (int index = 0; index <= int(SettingsPane::waterReminder); ++index)
        EXPECT_EQ(SettingsPanes::fromID(SettingsPanes::id(SettingsPane(index))), SettingsPane(index));
    EXPECT_FALSE(SettingsPanes::fromID(QStringLiteral("MenuBar")));
}

TEST(SettingsPanes, ListsTheGroupsInOrderWithTheirPanesByPosition)
{
    const Shell::Contributions contributions = everyContributedPane();
    const SettingsPanes panes(contributions);
    EXPECT_EQ(panes.entries().size(), 27);
    EXPECT_EQ(shownGroups(panes.groups(), panes),
              "Tessary: General, Permissions, Keyboard Shortcuts, Controls, Sections, Menu Bar, Notch Hub"
              " | Tools: Command Palette, Hub, Radial Menu, Clipboard, Snippets, Screenshots, Shelf and Scratchpad,"
              " Focus Timer, Water Reminder"
              " | Computer: Windows, Apps and Dock, Keyboard, Mouse, Sound, Displays, Keep Awake, Presentation"
              " | System: Files and Disks, System, Notifications");
}

TEST(SettingsPanes, SearchNarrowsToThePanesHoldingEveryWord)
{
    const Shell::Contributions contributions = everyContributedPane();
    const SettingsPanes panes(contributions);
    const struct {
        const char* query;
        const char* expected;
    } cases[] = {
        {"keep", "Tools: Clipboard | Computer: Keep Awake, Presentation | System: Notifications"},
        {"KEEP", "Tools: Clipboard | Computer: Keep Awake, Presentation | System: Notifications"},
        {"  keep   awake ", "Computer: Keep Awake"},
        {"network", "Tessary: Menu Bar | System: System"},
        {"system", "System: System"},
        {"zzz", ""},
        // Inside longer words, in any order, from different texts.
        {"key board", "Tessary: Keyboard Shortcuts, Menu Bar | Computer: Keyboard"},
        // A tab is part of the word, not a separator.
        {"keep\tawake", ""},
        // Words only in a raw value ("Disks" is also in "Files and Disks").
        {"alerts", "System: Notifications"},
        {"disks", "System: Files and Disks"},
    };
    for (const auto& search : cases)
        EXPECT_EQ(shownGroups(panes.matching(QString::fromUtf8(search.query)), panes), search.expected) << search.query;

    EXPECT_EQ(panes.matching({}), panes.groups());
    EXPECT_EQ(panes.matching(QStringLiteral("   ")), panes.groups());
}

// The one ranking of the window's search and the palette's rows: the panes
// the search finds, a word in the title before one among the synonyms before
// one among the labels, a word's start before its inside, ties in sidebar order.
TEST(SettingsPanes, RanksWhatTheSearchFindsByWhereEachWordIs)
{
    const Shell::Contributions contributions = everyContributedPane();
    const SettingsPanes panes(contributions);
    const auto titles = [&panes](const char* query) {
        QStringList found;
        for (SettingsPane pane : panes.ranked(QString::fromUtf8(query)))
            found.append(panes.entry(pane)->navigationTitle);
        return found;
    };
    EXPECT_EQ(titles("keep").first(), "Keep Awake");
    EXPECT_EQ(titles("keep").size(), 4) << "the panes the sidebar lists";
    EXPECT_EQ(titles("sound").first(), "Sound") << "before Sections' \"Sound slider\"";
    EXPECT_EQ(titles("key").first(), "Keyboard Shortcuts") << "a title's start, the first in the sidebar";
    EXPECT_EQ(titles("hide").mid(0, 2), (QStringList{"Sections", "Apps and Dock"}))
        << "their synonyms before Menu Bar's and Presentation's labels";
    EXPECT_TRUE(titles("zzqx").isEmpty());
    EXPECT_EQ(titles("").size(), 27);
    EXPECT_EQ(panes.score(SettingsPane::keepAwake, {}), 0);
    EXPECT_EQ(panes.score(SettingsPane::keepAwake, {QStringLiteral("keep")}), 6);
    EXPECT_EQ(panes.score(SettingsPane::keepAwake, {QStringLiteral("zzqx")}), std::nullopt);
}

TEST(SettingsPanes, AWordOnlyInTheRawValueFindsNothing)
{
    Shell::Contributions contributions;
    contributions.add(Shell::Contributions::SettingsPane{.pane = SettingsPane::network,
                                                         .rawValue = QStringLiteral("Network"),
                                                         .navigationTitle = QStringLiteral("System"),
                                                         .group = SettingsPaneGroup::system});
    const SettingsPanes panes(contributions);
    EXPECT_TRUE(panes.matching(QStringLiteral("network")).isEmpty());
    EXPECT_EQ(panes.matching(QStringLiteral("syst")).size(), 1);
}

TEST(SettingsPanes, FindsAPaneByTheLabelsOfSectionsOthersAddToIt)
{
    Shell::Contributions contributions;
    contributions.add(Shell::Contributions::SettingsPane{.pane = SettingsPane::disks,
                                                         .rawValue = QStringLiteral("Disks"),
                                                         .navigationTitle = QStringLiteral("Files and Disks"),
                                                         .group = SettingsPaneGroup::system});
    contributions.add(Shell::Contributions::SettingsSection{
        .pane = SettingsPane::disks, .labels = {QStringLiteral("Leftovers")}});
    // A section whose pane no feature brought is not found anywhere.
    contributions.add(Shell::Contributions::SettingsSection{
        .pane = SettingsPane::alerts, .labels = {QStringLiteral("Recent notifications")}});
    const SettingsPanes panes(contributions);
    EXPECT_EQ(shownGroups(panes.matching(QStringLiteral("leftovers")), panes), "System: Files and Disks");
    EXPECT_TRUE(panes.matching(QStringLiteral("recent notifications")).isEmpty());
}

TEST(SettingsPanes, RawValuesAreMatchedExactly)
{
    const Shell::Contributions contributions = everyContributedPane();
    const SettingsPanes panes(contributions);
    EXPECT_EQ(panes.fromRawValue(QStringLiteral("Menu bar")), SettingsPane::menuBar);
    EXPECT_EQ(panes.fromRawValue(QStringLiteral("General")), SettingsPane::general);
    EXPECT_EQ(panes.fromRawValue(QStringLiteral("Keep Awake")), SettingsPane::keepAwake);
    EXPECT_FALSE(panes.fromRawValue(QStringLiteral("Menu Bar")));
    EXPECT_FALSE(panes.fromRawValue(QStringLiteral("general")));
    EXPECT_FALSE(panes.fromRawValue(QStringLiteral("Tools")));
}
