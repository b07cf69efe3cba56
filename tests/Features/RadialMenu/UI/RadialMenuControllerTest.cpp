#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/RadialMenu/RadialMenuModel.h"
#include "Features/RadialMenu/RadialMenuStore.h"
#include "Features/RadialMenu/UI/RadialMenuController.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Input/Fake/FakePointerReader.h"
#include "Platform/Input/HotKeys/HotKeyModifiers.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Features::RadialMenu;
using Platform::HotKeyModifiers;

namespace {

RadialWedge ringWedge(int n)
{
    return {QStringLiteral("action.%1").arg(n), QStringLiteral("W%1").arg(n), QStringLiteral("Wedge %1").arg(n),
            QStringLiteral("star"), std::nullopt};
}

// A ring over fakes, on a 1920 × 1080 screen; the ring's centre lands at
// the pointer unless that is near an edge.
struct ControllerRig {
    Platform::Fake::FakeHotKeyBackend backend;
    Core::HotKeyCenter center{backend};
    Core::ShortcutRegistry registry{center};
    Platform::Fake::FakePointerReader pointer;
    Platform::Fake::FakeInputTapMaker taps;
    Platform::Fake::FakeFrontmostApplication frontmost;
    Platform::Fake::FakeOwnWindows windows;
    RadialMenuStore store{std::nullopt, 8, std::nullopt, {}};
    RadialMenuModel model;
    QStringList huds;
    int settingsOpened = 0;
    QList<std::pair<QString, std::optional<QString>>> ran;
    RadialMenuController controller{
        {.store = store,
         .registry = registry,
         .pointer = pointer,
         .taps = taps,
         .frontmost = frontmost,
         .windows = windows,
         .visibleArea = [](QPoint) { return QRect(0, 0, 1920, 1080); },
         .showHUD = [this](const QString& text, const QString&) { huds << text; },
         .openSettings = [this] { ++settingsOpened; },
         .seeThrough = true,
         .ownAppID = QStringLiteral("tessary")},
        model};

    ControllerRig()
    {
        store.set(ringWedge(0), 0); // top
        store.set(ringWedge(2), 2); // right
        controller.perform = [this](const RadialWedge& w, const std::optional<QString>& back) { ran << std::pair{w.actionID, back}; };
        frontmost.bringForward(QStringLiteral("org.example.Editor"));
    }
    void pointAt(QPointF rootPoint, uint32_t modifiers = 0) { pointer.reading = {{rootPoint, modifiers}}; }
    bool nothingLeft() const { return !controller.isPolling() && !controller.holdsEscape() && !controller.watchesClicks(); }
};

} // namespace

TEST(RadialMenuController, HeldShortcutRunsTheWedgeLetGoTowards)
{
    ControllerRig rig;
    rig.store.setShortcut(Core::GlobalShortcut{49, HotKeyModifiers::cmdKey | HotKeyModifiers::shiftKey, QStringLiteral(" ")});
    rig.controller.registerShortcut();
    ASSERT_FALSE(rig.store.shortcutIsTaken());
    const QList<uint32_t> grabbed = rig.backend.grabbedIds();
    ASSERT_EQ(grabbed.size(), 1);

    const uint32_t held = HotKeyModifiers::cmdKey | HotKeyModifiers::shiftKey;
    rig.pointAt({800, 500}, held);
    rig.backend.press(grabbed.first());
    QCoreApplication::processEvents();
    ASSERT_TRUE(rig.controller.isOpen());
    EXPECT_EQ(rig.controller.state()->mode, RadialMenuState::Mode::holding);
    EXPECT_EQ(rig.controller.panel()->geometry(), QRect(800 - 164, 500 - 164, 328, 328));
    EXPECT_TRUE(rig.controller.holdsEscape());
    EXPECT_TRUE(rig.controller.watchesClicks());

    rig.pointAt({900, 500}, held | HotKeyModifiers::controlKey); // rightwards; an extra key does not matter
    rig.controller.poll();
    EXPECT_EQ(rig.model.hovered(), 2);
    rig.pointAt({900, 500}, HotKeyModifiers::cmdKey); // Shift let go
    rig.controller.poll();
    EXPECT_FALSE(rig.controller.isOpen());
    EXPECT_FALSE(rig.controller.panel()->isVisible()) << "hidden before the wedge runs";
    ASSERT_EQ(rig.ran.size(), 1);
    EXPECT_EQ(rig.ran.first(), (std::pair<QString, std::optional<QString>>{"action.2", "org.example.Editor"}));
    EXPECT_TRUE(rig.nothingLeft());

    // The shortcut again while open closes it.
    rig.pointAt({800, 500}, held);
    rig.backend.press(grabbed.first());
    QCoreApplication::processEvents();
    ASSERT_TRUE(rig.controller.isOpen());
    rig.backend.press(grabbed.first());
    QCoreApplication::processEvents();
    EXPECT_FALSE(rig.controller.isOpen());
    EXPECT_TRUE(rig.nothingLeft());
}

TEST(RadialMenuController, OpenedWithoutKeysWaitsForAClick)
{
    ControllerRig rig;
    rig.pointAt({5, 5}); // a corner: the ring moves inwards
    rig.controller.open();
    rig.controller.open(); // again while open: still one tap
    ASSERT_TRUE(rig.controller.isOpen());
    EXPECT_EQ(rig.controller.state()->mode, RadialMenuState::Mode::clicking);
    EXPECT_EQ(rig.controller.panel()->geometry(), QRect(0, 0, 328, 328));
    EXPECT_EQ(rig.taps.taps().size(), 1u);

    rig.controller.clickedAt({164 - 100, 164}); // an empty wedge (left)
    EXPECT_TRUE(rig.controller.isOpen());
    rig.controller.clickedAt({164, 164 - 100}); // the top wedge
    EXPECT_FALSE(rig.controller.isOpen());
    ASSERT_EQ(rig.ran.size(), 1);
    EXPECT_EQ(rig.ran.first().first, "action.0");
    EXPECT_TRUE(rig.nothingLeft());

    // A press elsewhere closes the ring; one on the ring does not.
    rig.controller.open();
    Platform::SystemInputEvent press;
    press.type = Platform::SystemEventType::leftMouseDown;
    press.location = QPointF(100, 100);
    rig.taps.deliver(Platform::InputTapLocation::session, press);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.controller.isOpen());
    press.location = QPointF(1000, 900);
    rig.taps.deliver(Platform::InputTapLocation::session, press);
    QCoreApplication::processEvents();
    EXPECT_FALSE(rig.controller.isOpen());
    EXPECT_TRUE(rig.ran.size() == 1 && rig.nothingLeft());
}

TEST(RadialMenuController, AnEmptyRingSendsThePersonToSettingsAndATakenShortcutIsSaid)
{
    ControllerRig rig;
    rig.store.set(std::nullopt, 0);
    rig.store.set(std::nullopt, 2);
    rig.controller.open();
    EXPECT_FALSE(rig.controller.isOpen());
    EXPECT_EQ(rig.huds, QStringList{RadialMenuController::emptyMessage});
    EXPECT_EQ(rig.settingsOpened, 1);

    rig.backend.holdElsewhere(49, HotKeyModifiers::cmdKey);
    rig.controller.registerShortcut();
    rig.store.setShortcut(Core::GlobalShortcut{49, HotKeyModifiers::cmdKey, QStringLiteral(" ")});
    EXPECT_TRUE(rig.store.shortcutIsTaken()) << "the store's change re-registers through its hook";
    rig.store.setShortcut(std::nullopt);
    EXPECT_FALSE(rig.store.shortcutIsTaken());
}
