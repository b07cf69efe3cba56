#include "ShortcutsTestRig.h"

#include <gtest/gtest.h>

using Features::Shortcuts::ShortcutState;
using StateKind = Features::Shortcuts::ShortcutState::Kind;
using namespace ShortcutsTest;

namespace {

const QString hub = QStringLiteral("hubShortcut");
const QString shelf = QStringLiteral("shelfShortcut");

class ShortcutCatalogueTest : public testing::Test {
protected:
    void store(const QString& key, const std::optional<GlobalShortcut>& shortcut) { rig.defaults.setShortcut(shortcut, key); }
    std::optional<uint32_t> registerFor(const QString& owner, const GlobalShortcut& shortcut)
    {
        return rig.registry.registerShortcut(shortcut, owner, [] {});
    }

    Rig rig;
};

} // namespace

TEST_F(ShortcutCatalogueTest, ListsFortyEntriesInFourteenGroupsWithTheirNames)
{
    const auto entries = rig.catalogue.entries();
    ASSERT_EQ(entries.size(), 40);
    QStringList groups;
    for (const auto& entry : entries)
        if (groups.isEmpty() || groups.last() != entry.group)
            groups.append(entry.group);
    EXPECT_EQ(groups, (QStringList{"Command Palette", "Hub", "Radial Menu", "Clipboard History", "Screenshots", "Windows",
                                   "Shelf", "Scratchpad", "Sound", "Brightness", "Displays", "Keyboard Cleaning",
                                   "Presentation Mode", "Menu Bar"}));
    EXPECT_EQ(entries[25].id, QStringLiteral("windowPositionShortcuts.centre"));
    EXPECT_EQ(entries[24].name, QStringLiteral("Right Two Thirds"));
    EXPECT_EQ(rig.catalogue.entry(QStringLiteral("windowPositionShortcuts.centre"))->title, QStringLiteral("Centre"));
    EXPECT_FALSE(rig.catalogue.entry(QStringLiteral("windowPositionShortcuts.maximise")));
    EXPECT_EQ(rig.catalogue.entry(QStringLiteral("scratchpadShortcut"))->pane, QStringLiteral("shelf"));
}

TEST_F(ShortcutCatalogueTest, ThePaletteDefaultCountsUntilClearedAndWritesRegisterTheOwnerAgain)
{
    auto assigned = rig.catalogue.assigned();
    ASSERT_EQ(assigned.size(), 1);
    EXPECT_EQ(assigned[0].owner, QStringLiteral("commandPaletteShortcut"));
    EXPECT_EQ(assigned[0].shortcut, (GlobalShortcut{49, GlobalShortcut::shiftKey | GlobalShortcut::cmdKey, " "}));

    rig.catalogue.entries()[0].write(std::nullopt);
    EXPECT_TRUE(rig.catalogue.assigned().isEmpty()); // stored empty, so the default stays away
    EXPECT_FALSE(rig.catalogue.entries()[0].read());

    rig.catalogue.entry(QStringLiteral("windowPositionShortcuts.leftHalf"))->write(commandK);
    rig.catalogue.entry(QStringLiteral("windowDisplayShortcuts.next"))->write(commandJ);
    rig.catalogue.entry(hub)->write(commandL);
    EXPECT_EQ(rig.defaults.shortcutMap(QStringLiteral("windows.positionShortcuts")).value(QStringLiteral("leftHalf")), commandK);
    EXPECT_EQ(rig.catalogue.entry(QStringLiteral("windowDisplayShortcuts.next"))->read(), commandJ);
    EXPECT_EQ(rig.defaults.shortcut(QStringLiteral("hub.shortcut")), commandL);
    EXPECT_EQ(rig.registeredAgain, (QStringList{"commandPaletteShortcut", "windowPositionShortcuts.leftHalf",
                                                "windowDisplayShortcuts.next", "hubShortcut"}));
    rig.catalogue.entry(QStringLiteral("windowPositionShortcuts.leftHalf"))->write(std::nullopt);
    EXPECT_FALSE(rig.defaults.shortcutMap(QStringLiteral("windows.positionShortcuts")).contains(QStringLiteral("leftHalf")));
}

namespace {

void storeIn(Rig& rig, const char* key, const GlobalShortcut& shortcut)
{
    rig.defaults.setShortcut(shortcut, QString::fromUtf8(key));
}

void registerIn(Rig& rig, const QString& owner, const GlobalShortcut& shortcut)
{
    rig.registry.registerShortcut(shortcut, owner, [] {});
}

} // namespace

// Each case sets up the settings and registrations of a fresh rig, then asks
// for one owner's state.
TEST(ShortcutCatalogueStates, FollowTheRecordThenAnotherHolderThenTheSettings)
{
    struct Case {
        const char* name;
        std::function<void(Rig&)> arrange;
        QString owner;
        std::optional<GlobalShortcut> shortcut;
        ShortcutState state;
    };
    const GlobalShortcut commandKWithLock{40, GlobalShortcut::cmdKey | 0x0400, "k"};
    const QString switcher = QStringLiteral("switcherShortcut");
    const QList<Case> cases{
        {"no shortcut", [](Rig&) {}, hub, std::nullopt, ShortcutState::of(StateKind::unset)},
        {"registered", [](Rig& r) { registerIn(r, hub, commandK); }, hub, commandK, ShortcutState::of(StateKind::fine)},
        {"registered and the desktop's too",
         [&](Rig& r) {
             r.systemShortcuts.append(commandK);
             registerIn(r, hub, commandKWithLock);
         },
         hub, commandKWithLock, ShortcutState::of(StateKind::system)},
        {"another program holds it",
         [](Rig& r) {
             r.desktop.holdElsewhere(40, GlobalShortcut::cmdKey);
             registerIn(r, hub, commandK);
         },
         hub, commandK, ShortcutState::of(StateKind::taken)},
        {"lost to the hub",
         [](Rig& r) {
             registerIn(r, hub, commandK);
             registerIn(r, shelf, commandK);
         },
         shelf, commandK, ShortcutState::duplicate(QStringLiteral("Hub"))},
        {"stored while off, the hub holds it live",
         [](Rig& r) {
             storeIn(r, "shelf.shortcut", commandK);
             registerIn(r, hub, commandK);
         },
         shelf, commandK, ShortcutState::duplicate(QStringLiteral("Hub"))},
        {"stored by two, neither registered",
         [](Rig& r) {
             storeIn(r, "hub.shortcut", commandK);
             storeIn(r, "shelf.shortcut", commandK);
         },
         shelf, commandK, ShortcutState::duplicate(QStringLiteral("Hub"))},
        {"stored, feature off", [](Rig& r) { storeIn(r, "hub.shortcut", commandK); }, hub, commandK,
         ShortcutState::of(StateKind::idle)},
        {"unregistered and the desktop's too",
         [](Rig& r) {
             r.systemShortcuts.append(commandK);
             storeIn(r, "hub.shortcut", commandK);
         },
         hub, commandK, ShortcutState::of(StateKind::idle)},
        {"the record holds another combination", [](Rig& r) { registerIn(r, hub, commandJ); }, hub, commandK,
         ShortcutState::of(StateKind::idle)},
        {"the switcher never registers", [](Rig& r) { storeIn(r, "switcher.shortcut", commandK); }, switcher, commandK,
         ShortcutState::of(StateKind::idle)},
        {"the switcher against a live hot key",
         [](Rig& r) {
             storeIn(r, "switcher.shortcut", commandK);
             registerIn(r, hub, commandK);
         },
         switcher, commandK, ShortcutState::duplicate(QStringLiteral("Hub"))},
        {"an action holds it",
         [](Rig& r) { EXPECT_TRUE(r.store.set(commandK, QStringLiteral("keep.awake"), QStringLiteral("Keep Awake"), {})); }, hub,
         commandK, ShortcutState::duplicate(QStringLiteral("Keep Awake"))},
        {"a removed action's registration", [](Rig& r) { registerIn(r, QStringLiteral("action.gone"), commandK); }, hub,
         commandK, ShortcutState::duplicate(QStringLiteral("a palette action"))},
        {"an owner outside the catalogue", [](Rig& r) { registerIn(r, QStringLiteral("somethingElse"), commandK); },
         hub, commandK, ShortcutState::duplicate(QStringLiteral("somethingElse"))},
    };
    for (const Case& c : cases) {
        auto rig = std::make_unique<Rig>();
        c.arrange(*rig);
        EXPECT_EQ(rig->catalogue.state(c.owner, c.shortcut), c.state) << c.name;
    }
}

TEST_F(ShortcutCatalogueTest, AShortcutWithoutAnOwnerNamesEveryHolder)
{
    EXPECT_EQ(rig.catalogue.unownedState(commandK), ShortcutState::of(StateKind::idle));
    store(QStringLiteral("hub.shortcut"), commandK);
    EXPECT_EQ(rig.catalogue.unownedState(commandK), ShortcutState::of(StateKind::idle)); // the hub's own state
    EXPECT_TRUE(rig.store.set(commandK, QStringLiteral("keep.awake"), QStringLiteral("Keep Awake"), {}));
    EXPECT_EQ(rig.catalogue.unownedState(commandK), ShortcutState::duplicate(QStringLiteral("Hub and Keep Awake")));
    EXPECT_EQ(rig.catalogue.unownedState(commandK).message(), QStringLiteral("Already used by Hub and Keep Awake"));
}

TEST_F(ShortcutCatalogueTest, ConflictSkipsTheAskingOwnerOrTheFieldsOwnKeys)
{
    store(QStringLiteral("hub.shortcut"), commandK);
    EXPECT_EQ(rig.catalogue.conflict(commandK, hub, std::nullopt), std::nullopt);
    EXPECT_EQ(rig.catalogue.conflict(commandK, shelf, std::nullopt), hub);
    EXPECT_EQ(rig.catalogue.conflict(commandK, std::nullopt, commandK), std::nullopt);
    EXPECT_EQ(rig.catalogue.conflict(commandK, std::nullopt, commandJ), hub);
    EXPECT_TRUE(rig.store.set(commandK, QStringLiteral("x"), QStringLiteral("X"), {}));
    EXPECT_EQ(rig.catalogue.conflict(commandK, hub, std::nullopt), QStringLiteral("action.x"));
    EXPECT_EQ(rig.catalogue.displayName(QStringLiteral("action.x")), QStringLiteral("X"));
    EXPECT_EQ(rig.catalogue.conflict({40, GlobalShortcut::cmdKey, "K"}, shelf, std::nullopt), std::nullopt);
}
