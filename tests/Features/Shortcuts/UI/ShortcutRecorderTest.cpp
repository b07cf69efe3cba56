#include "Features/Shortcuts/UI/ShortcutRecorder.h"
#include "Features/Shortcuts/ShortcutsTestRig.h"

#include <gtest/gtest.h>

using Features::Shortcuts::ShortcutRecorder;
using namespace ShortcutsTest;

// A settings row's recorder names its entry, follows the registry and the
// action store, and refuses keys another owner of the application holds.
TEST(ShortcutRecorder, FollowsTheCatalogueStateOfItsOwner)
{
    Rig rig;
    rig.defaults.setShortcut(commandK, QStringLiteral("shelf.shortcut"));
    ShortcutRecorder recorder(
        rig.catalogue,
        {[&rig] { return rig.defaults.shortcut(QStringLiteral("shelf.shortcut")); },
         [&rig](const auto& shortcut) { rig.defaults.setShortcut(shortcut, QStringLiteral("shelf.shortcut")); }},
        {.owner = QStringLiteral("shelfShortcut")}, nullptr, {});
    EXPECT_EQ(recorder.field().label(), QStringLiteral("Show the Shelf"));
    EXPECT_EQ(recorder.field().shortcut(), commandK);
    EXPECT_EQ(recorder.problemText(), QString()); // idle is no problem

    rig.registry.registerShortcut(commandK, QStringLiteral("hubShortcut"), [] {});
    EXPECT_EQ(recorder.problemText(), QStringLiteral("Used by Hub"));
    EXPECT_EQ(recorder.field().problem(), QStringLiteral("Already used by Hub"));

    EXPECT_TRUE(rig.store.set(commandJ, QStringLiteral("keep.awake"), QStringLiteral("Keep Awake"), {}));
    EXPECT_EQ(recorder.field().refusal(commandJ, commandK), QStringLiteral("Keep Awake"));
    // Refusals go by the stored settings; the registry alone refuses nothing.
    EXPECT_EQ(recorder.field().refusal(commandK, commandK), std::nullopt);
    rig.defaults.setShortcut(commandK, QStringLiteral("hub.shortcut"));
    EXPECT_EQ(recorder.field().refusal(commandK, commandK), QStringLiteral("Hub"));
    EXPECT_EQ(recorder.field().refusal(commandL, commandK), std::nullopt);

    recorder.field().onChange(commandL);
    EXPECT_EQ(rig.defaults.shortcut(QStringLiteral("shelf.shortcut")), commandL);
}
