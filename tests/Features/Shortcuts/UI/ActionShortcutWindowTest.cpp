#include "Features/Shortcuts/UI/ActionShortcutWindow.h"
#include "Features/Shortcuts/UI/ActionShortcutWindowController.h"
#include "Features/Shortcuts/UI/ShortcutRecorder.h"
#include "Features/Shortcuts/ShortcutsTestRig.h"
#include "Support/ShownPicture.h"

#include <QTest>

#include <gtest/gtest.h>

using Features::Shortcuts::ActionShortcutWindow;
using Features::Shortcuts::ShortcutRecorderField;
using namespace ShortcutsTest;

namespace {

class ActionShortcutWindowTest : public testing::Test {
protected:
    void SetUp() override { rig.shortcuts.start(); }

    // A window for "Keep Awake" whose assignments go through the action shortcuts.
    std::unique_ptr<ActionShortcutWindow> open(const std::optional<GlobalShortcut>& current)
    {
        auto window = std::make_unique<ActionShortcutWindow>(
            rig.catalogue, QStringLiteral("Keep Awake"), current,
            [this](const std::optional<GlobalShortcut>& shortcut) {
                assigned.append(shortcut);
                return rig.shortcuts.assign(shortcut, QStringLiteral("keep.awake"), QStringLiteral("Keep Awake"));
            },
            ShortcutRecorderField::Hooks{});
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), 1000));
        return window;
    }
    static void record(ActionShortcutWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::MetaModifier)
    {
        ShortcutRecorderField& field = window.recorder().field();
        field.startRecording();
        QTest::keyClick(&field, key, modifiers);
    }

    Rig rig;
    QList<std::optional<GlobalShortcut>> assigned;
};

} // namespace

TEST_F(ActionShortcutWindowTest, ShowsTheCurrentKeysAndAssignsEachRecordingAtOnce)
{
    auto window = open(std::nullopt);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Shortcut"));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->recorder().field().displayText(), QStringLiteral("Click to set"));

    record(*window, Qt::Key_K);
    EXPECT_EQ(window->shortcut(), commandK);
    EXPECT_EQ(rig.store.binding(QStringLiteral("keep.awake"))->shortcut, commandK);
    EXPECT_TRUE(window->isVisible()); // stays open after a success

    record(*window, Qt::Key_K); // the current keys again: nothing is assigned
    EXPECT_EQ(assigned.size(), 1);

    record(*window, Qt::Key_Backspace, {});
    EXPECT_EQ(assigned.last(), std::nullopt);
    EXPECT_FALSE(rig.store.binding(QStringLiteral("keep.awake")));
    EXPECT_EQ(window->recorder().field().displayText(), QStringLiteral("Click to set"));

    auto second = open(commandJ);
    EXPECT_EQ(second->recorder().field().displayText(), QStringLiteral("Super+J"));
}

TEST_F(ActionShortcutWindowTest, ARefusalPutsTheOldKeysBackUntilASuccessClearsIt)
{
    EXPECT_TRUE(rig.shortcuts.assign(commandK, QStringLiteral("keep.awake"), QStringLiteral("Keep Awake")));
    rig.desktop.holdElsewhere(commandJ.keyCode, commandJ.carbonModifiers);
    auto window = open(commandK);

    record(*window, Qt::Key_J);
    EXPECT_EQ(window->problem(), QStringLiteral("Another app already uses Super+J."));
    EXPECT_EQ(window->shortcut(), commandK);
    EXPECT_EQ(window->recorder().field().displayText(), QStringLiteral("Super+K"));
    EXPECT_EQ(rig.store.binding(QStringLiteral("keep.awake"))->shortcut, commandK); // and it still works
    EXPECT_TRUE(rig.desktop.isGrabbed(commandK.keyCode, commandK.carbonModifiers));

    shownPicture(*window, QSize(), QStringLiteral("shortcut-window-refusal.png"));

    record(*window, Qt::Key_L);
    EXPECT_EQ(window->problem(), std::nullopt);
    EXPECT_EQ(window->shortcut(), commandL);

    // A combination another owner of the application holds never reaches assign.
    rig.defaults.setShortcut(commandJ, QStringLiteral("hub.shortcut"));
    const qsizetype before = assigned.size();
    record(*window, Qt::Key_J);
    EXPECT_EQ(assigned.size(), before);
    EXPECT_EQ(window->recorder().field().notice(), QStringLiteral("Used by Hub"));
}

TEST_F(ActionShortcutWindowTest, ShowingAgainReplacesTheOpenWindow)
{
    Features::Shortcuts::ActionShortcutWindowController controller(rig.catalogue, ShortcutRecorderField::Hooks{});
    controller.show(QStringLiteral("First"), std::nullopt, [](const auto&) { return Base::Result<void>(); });
    QPointer<ActionShortcutWindow> first = controller.window();
    ASSERT_TRUE(first);
    controller.show(QStringLiteral("Second"), commandK, [](const auto&) { return Base::Result<void>(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(controller.window());
    EXPECT_EQ(controller.window()->shortcut(), commandK);
    controller.window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(controller.window());
}
