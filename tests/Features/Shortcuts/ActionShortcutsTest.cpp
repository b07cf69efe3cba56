#include "Platform/Fake/FakeBackends.h"
#include "ShortcutsTestRig.h"

#include <QCoreApplication>

#include <QRegularExpression>

#include <gtest/gtest.h>

using Shell::Action;
using Shell::ActionFields;
using namespace ShortcutsTest;

namespace {

class ActionShortcutsTest : public testing::Test {
protected:
    void SetUp() override
    {
        log().clear();
        rig.shortcuts.start();
    }
    static Platform::Fake::FakeLogSink& log() { return Platform::Fake::FakeBackends::installed().fakeLogSink(); }
    // Presses the hot key an action's binding is registered under.
    void press(const QString& actionID)
    {
        const auto record = rig.registry.record(QStringLiteral("action.") + actionID);
        ASSERT_TRUE(record && record->hotKeyID);
        rig.desktop.press(*record->hotKeyID);
        QCoreApplication::processEvents();
    }

    Rig rig;
};

} // namespace

TEST_F(ActionShortcutsTest, APressRunsTheBoundActionOrOpensThePaletteWhenItNeedsTo)
{
    ActionFields fills = rig.row(QStringLiteral("fills"), QStringLiteral("Fills")).fields();
    fills.fillsQuery = QStringLiteral("kill ");
    ActionFields required = rig.row(QStringLiteral("required"), QStringLiteral("Required")).fields();
    required.argumentPrompt = Shell::ActionArgumentPrompt{.placeholder = QStringLiteral("x"), .isRequired = true};
    ActionFields optional = rig.row(QStringLiteral("optional"), QStringLiteral("Optional")).fields();
    optional.argumentPrompt = Shell::ActionArgumentPrompt{.placeholder = QStringLiteral("x")};
    ActionFields needsAccess = rig.row(QStringLiteral("access"), QStringLiteral("Type")).fields();
    needsAccess.requirement = QStringLiteral("Needs an X11 session");
    ActionFields needsOther = rig.row(QStringLiteral("other"), QStringLiteral("Eject")).fields();
    needsOther.requirement = QStringLiteral("No disk to eject");
    ActionFields script = rig.row(QStringLiteral("script"), QStringLiteral("Script")).fields();
    script.keepsPaletteOpen = true;
    const ActionFields file = rig.row(QStringLiteral("file./home/me/notes.txt"), QStringLiteral("notes.txt")).fields();
    rig.rows = {fills, required, optional, needsAccess, needsOther, script, file};

    struct Case {
        QString actionID;
        bool trusted;
        QStringList events;
    };
    const QList<Case> cases{
        {QStringLiteral("fills"), true, {QStringLiteral("palette query kill ")}},
        {QStringLiteral("required"), true, {QStringLiteral("palette argument required")}},
        {QStringLiteral("optional"), true, {QStringLiteral("ran optional")}},
        {QStringLiteral("access"), false, {QStringLiteral("offer Type needs an X11 session.")}},
        {QStringLiteral("access"), true,
         {QStringLiteral("error Type: Needs an X11 session|exclamationmark.triangle.fill")}},
        {QStringLiteral("other"), false, {QStringLiteral("error Eject: No disk to eject|exclamationmark.triangle.fill")}},
        {QStringLiteral("script"), true,
         {QStringLiteral("ran script"),
          QStringLiteral("message Running Script. Its output is in the Command Palette.|terminal")}},
        {QStringLiteral("missing"), true,
         {QStringLiteral("error Gone is not there any more|exclamationmark.triangle.fill")}},
        {QStringLiteral("file./home/me/notes.txt"), true, {QStringLiteral("ran file./home/me/notes.txt")}},
    };
    uint32_t key = 0;
    for (const Case& c : cases) {
        EXPECT_TRUE(rig.store.set(command(key++, "x"), c.actionID, c.actionID == QStringLiteral("missing") ? QStringLiteral("Gone") : c.actionID, {}));
    }
    for (const Case& c : cases) {
        rig.events.clear();
        rig.trusted = c.trusted;
        press(c.actionID);
        EXPECT_EQ(rig.events, c.events) << c.actionID.toStdString();
    }
    EXPECT_TRUE(log().messages().contains(QStringLiteral("Action shortcut for a missing action")));
    // The program's own ids are what tells which shortcut ran; a file's path
    // is the person's and stays out.
    const QStringList found = log().messages().filter(QStringLiteral("Action shortcut "));
    EXPECT_FALSE(found.filter(QRegularExpression(QStringLiteral("^Action shortcut fills found in \\d+ ms$"))).isEmpty())
        << found.join(u'\n').toStdString();
    EXPECT_FALSE(found.filter(QStringLiteral("Action shortcut file.<private> found in")).isEmpty());
    for (const QString& message : log().messages())
        EXPECT_FALSE(message.contains(QStringLiteral("/home/me"))) << message.toStdString();
}

TEST_F(ActionShortcutsTest, PerformHandsTheKeyboardBackOnlyForRowsThatWorkOnTheAppInFront)
{
    ActionFields front = rig.row(QStringLiteral("front"), QStringLiteral("Paste")).fields();
    front.needsFrontmostApp = true;
    rig.rows = {front, rig.row(QStringLiteral("plain"), QStringLiteral("Plain"))};
    rig.frontmost = QStringLiteral("org.tessary.other");

    rig.shortcuts.perform(QStringLiteral("plain"), {}, QStringLiteral("firefox"));
    rig.shortcuts.perform(QStringLiteral("front"), {}, QStringLiteral("org.tessary.other")); // already in front
    rig.shortcuts.perform(QStringLiteral("front"), {}, QStringLiteral("tessary"));           // this application
    EXPECT_EQ(rig.events, (QStringList{"ran plain", "ran front", "ran front"}));

    rig.events.clear();
    rig.shortcuts.perform(QStringLiteral("front"), {}, QStringLiteral("firefox"));
    EXPECT_EQ(rig.events, QStringList{QStringLiteral("activate firefox")});
    ASSERT_EQ(rig.delayed.size(), 1);
    EXPECT_EQ(rig.delayed[0].first, 120);
    rig.delayed[0].second();
    EXPECT_EQ(rig.events.last(), QStringLiteral("ran front"));

    // A fallback lookup finds what the catalogue does not have.
    rig.events.clear();
    rig.shortcuts.perform(QStringLiteral("wedge"), QStringLiteral("Wedge"), std::nullopt,
                          [this](const QString& id) { return std::optional(rig.row(id, QStringLiteral("Wedge"))); });
    EXPECT_EQ(rig.events, QStringList{QStringLiteral("ran wedge")});
}

TEST_F(ActionShortcutsTest, RegistersEveryBindingAndMarksThoseAnotherProgramHolds)
{
    rig.desktop.holdElsewhere(commandJ.keyCode, commandJ.carbonModifiers);
    EXPECT_TRUE(rig.store.set(commandK, QStringLiteral("a"), QStringLiteral("A"), {}));
    EXPECT_TRUE(rig.store.set(commandJ, QStringLiteral("b"), QStringLiteral("B"), {}));
    EXPECT_EQ(rig.store.unavailable(), QSet<QString>{QStringLiteral("b")});
    EXPECT_TRUE(rig.desktop.isGrabbed(commandK.keyCode, commandK.carbonModifiers));
    EXPECT_TRUE(log().messages().contains(QStringLiteral("Action shortcuts: 1 registered, 1 taken")));

    // With no bindings the last pass is undone and nothing is logged.
    rig.store.remove(QStringLiteral("a"));
    rig.store.remove(QStringLiteral("b"));
    log().clear();
    rig.shortcuts.registerAll();
    EXPECT_TRUE(rig.store.unavailable().isEmpty());
    EXPECT_TRUE(rig.desktop.grabbedIds().isEmpty());
    EXPECT_FALSE(log().messages().join(u'\n').contains(QStringLiteral("Action shortcuts")));
}

TEST_F(ActionShortcutsTest, AnAssignmentAnotherProgramRefusesPutsThePreviousBindingBack)
{
    rig.desktop.holdElsewhere(commandJ.keyCode, commandJ.carbonModifiers);

    // An action without a binding is left without.
    EXPECT_EQ(rig.shortcuts.assign(commandJ, QStringLiteral("a"), QStringLiteral("A")).error(),
              QStringLiteral("Another app already uses Super+J."));
    EXPECT_FALSE(rig.store.binding(QStringLiteral("a")));

    // One that had a working binding keeps it, registered.
    EXPECT_TRUE(rig.shortcuts.assign(commandK, QStringLiteral("a"), QStringLiteral("A")));
    EXPECT_EQ(rig.shortcuts.assign(commandJ, QStringLiteral("a"), QStringLiteral("A renamed")).error(),
              QStringLiteral("Another app already uses Super+J."));
    EXPECT_EQ(rig.store.binding(QStringLiteral("a")),
              (Features::Shortcuts::ActionShortcutBinding{QStringLiteral("a"), commandK, QStringLiteral("A")}));
    EXPECT_TRUE(rig.store.unavailable().isEmpty());
    EXPECT_TRUE(rig.desktop.isGrabbed(commandK.keyCode, commandK.carbonModifiers));

    // The store's own refusals come back unchanged; clearing always works.
    rig.defaults.setShortcut(commandL, QStringLiteral("hub.shortcut"));
    EXPECT_EQ(rig.shortcuts.assign(commandL, QStringLiteral("b"), QStringLiteral("B")).error(),
              QStringLiteral("Super+L is Tessary's shortcut for Hub."));
    EXPECT_TRUE(rig.shortcuts.assign(std::nullopt, QStringLiteral("b"), QStringLiteral("B")));
    EXPECT_TRUE(rig.shortcuts.assign(std::nullopt, QStringLiteral("a"), QStringLiteral("A")));
    EXPECT_TRUE(rig.store.bindings().isEmpty());
}

TEST_F(ActionShortcutsTest, VerbsAssignChangeOrRemoveTheRowsShortcut)
{
    const Action row = rig.row(QStringLiteral("keep.awake"), QStringLiteral("Keep Awake"));
    auto verbs = rig.shortcuts.verbs(row);
    ASSERT_EQ(verbs.size(), 1);
    EXPECT_EQ(verbs[0].title, QStringLiteral("Assign Shortcut…"));
    EXPECT_EQ(verbs[0].symbol, QStringLiteral("keyboard"));
    verbs[0].run();
    ASSERT_EQ(rig.windowsOpened.size(), 1);
    EXPECT_EQ(rig.windowsOpened[0], (std::pair<QString, std::optional<GlobalShortcut>>{"Keep Awake", std::nullopt}));
    EXPECT_TRUE(rig.lastAssign(optionCommandT));

    verbs = rig.shortcuts.verbs(row);
    ASSERT_EQ(verbs.size(), 2);
    EXPECT_EQ(verbs[0].title, QStringLiteral("Change Shortcut (Alt+Super+T)…"));
    EXPECT_EQ(verbs[1].title, QStringLiteral("Remove Shortcut Alt+Super+T"));
    EXPECT_EQ(verbs[1].symbol, QStringLiteral("keyboard.badge.ellipsis"));
    verbs[0].run();
    EXPECT_EQ(rig.windowsOpened[1].second, optionCommandT);
    verbs[1].run();
    EXPECT_FALSE(rig.store.binding(QStringLiteral("keep.awake")));
}
