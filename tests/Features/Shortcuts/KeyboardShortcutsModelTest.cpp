#include "Features/Shortcuts/KeyboardShortcutsModel.h"
#include "ShortcutsTestRig.h"

#include <gtest/gtest.h>

using Features::Shortcuts::KeyboardShortcutsModel;
using namespace ShortcutsTest;

namespace {

QStringList groupTitles(const QList<KeyboardShortcutsModel::Group>& groups)
{
    QStringList titles;
    for (const auto& group : groups)
        titles.append(group.title);
    return titles;
}

class KeyboardShortcutsModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        rig.shortcuts.start();
        rig.defaults.setCommandPaletteShortcut(std::nullopt);
    }

    Rig rig;
    KeyboardShortcutsModel model{rig.catalogue, rig.shortcuts};
};

} // namespace

TEST(KeyboardShortcutsMatching, EveryWordOccursSomewhereInTheTexts)
{
    const QStringList texts{QStringLiteral("Show the Hub"), QStringLiteral("Hub"), QStringLiteral("Alt+Super+Space")};
    struct Case {
        const char* query;
        bool matches;
    };
    const QList<Case> cases{
        {"", true},          {"   ", true},       {"hub", true},   {"SHOW  hub", true}, {"space", true},
        {"super", true},         {"the hub show", true}, {"hubs", false}, {"show shelf", false}, {"hub space", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyboardShortcutsModel::matches(QString::fromUtf8(c.query), texts), c.matches) << c.query;
}

TEST_F(KeyboardShortcutsModelTest, GroupsFollowTheCatalogueAndSearchesReachKeysAndActions)
{
    EXPECT_EQ(model.groups().size(), 14);
    EXPECT_TRUE(rig.store.set(optionCommandT, QStringLiteral("keep.awake"), QStringLiteral("Keep Awake"), {}));
    rig.defaults.setShortcut(commandK, QStringLiteral("scratchpad.shortcut"));

    model.query = QStringLiteral("screen");
    EXPECT_EQ(groupTitles(model.groups()), (QStringList{"Screenshots", "Windows"}));
    model.query = QStringLiteral("Super+K");
    EXPECT_EQ(groupTitles(model.groups()), QStringList{"Scratchpad"});
    EXPECT_TRUE(model.matchingBindings().isEmpty());

    // "palette action" matches every binding and no catalogue row.
    model.query = QStringLiteral("palette  action");
    EXPECT_TRUE(model.groups().isEmpty());
    ASSERT_EQ(model.matchingBindings().size(), 1);
    EXPECT_EQ(model.noMatchText(), std::nullopt);
    EXPECT_TRUE(model.needsAttention().isEmpty());

    model.query = QStringLiteral("zebra");
    EXPECT_EQ(model.noMatchText(), QStringLiteral("No shortcut matches “zebra”."));

    EXPECT_EQ(KeyboardShortcutsModel::settingsLinkText(QStringLiteral("menuBar")), QStringLiteral("Open Tray Settings"));
    EXPECT_EQ(KeyboardShortcutsModel::settingsLinkText(QStringLiteral("shelf")),
              QStringLiteral("Open Shelf and Scratchpad Settings"));
    EXPECT_EQ(KeyboardShortcutsModel::settingsLinkText(QStringLiteral("disks")), QStringLiteral("Open Files and Disks Settings"));
}

TEST_F(KeyboardShortcutsModelTest, TheSummaryAndNeedsAttentionCountStatesNotRefusals)
{
    EXPECT_EQ(model.summary().text(), QStringLiteral("0 set, all working."));

    // The hub's keys are held by another program; the shelf is set while off.
    rig.desktop.holdElsewhere(commandK.keyCode, commandK.carbonModifiers);
    rig.defaults.setShortcut(commandK, QStringLiteral("hub.shortcut"));
    rig.registry.registerShortcut(commandK, QStringLiteral("hubShortcut"), [] {});
    rig.defaults.setShortcut(commandJ, QStringLiteral("shelf.shortcut"));
    EXPECT_TRUE(rig.store.set(optionCommandT, QStringLiteral("keep.awake"), QStringLiteral("Keep Awake"), {}));

    EXPECT_EQ(model.summary().text(), QStringLiteral("3 set, 1 need attention."));
    ASSERT_EQ(model.needsAttention().size(), 1);
    const auto hubRow = model.row(model.needsAttention().first());
    EXPECT_EQ(hubRow.message, QStringLiteral("Another app uses this combination"));
    EXPECT_TRUE(hubRow.isProblem);
    const auto shelfRow = model.row(*rig.catalogue.entry(QStringLiteral("shelfShortcut")));
    EXPECT_EQ(shelfRow.message, QStringLiteral("Works while its feature is on"));
    EXPECT_FALSE(shelfRow.isProblem);

    // Another program holds the new keys of an action: the refusal shows on
    // its row while the binding keeps its old keys, and is not counted.
    rig.desktop.holdElsewhere(commandL.keyCode, commandL.carbonModifiers);
    const auto binding = *rig.store.binding(QStringLiteral("keep.awake"));
    model.assign(binding, commandL);
    const auto actionRow = model.actionRow(*rig.store.binding(QStringLiteral("keep.awake")));
    EXPECT_EQ(actionRow.message, QStringLiteral("Another app already uses Super+L."));
    EXPECT_TRUE(actionRow.isProblem);
    EXPECT_EQ(actionRow.shortcut, optionCommandT);
    EXPECT_EQ(actionRow.owner, QStringLiteral("action.keep.awake"));
    EXPECT_EQ(model.summary().text(), QStringLiteral("3 set, 1 need attention."));

    model.assign(binding, std::nullopt);
    EXPECT_TRUE(model.actionProblems().isEmpty());

    // Clearing a catalogue row drops the count on the next read.
    model.write(*rig.catalogue.entry(QStringLiteral("shelfShortcut")), std::nullopt);
    EXPECT_EQ(model.revision(), 1);
    EXPECT_EQ(model.summary().text(), QStringLiteral("1 set, 1 need attention."));
}
