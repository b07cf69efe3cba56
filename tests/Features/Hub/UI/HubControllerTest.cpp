#include "Features/Hub/UI/HubController.h"

#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Hub/HubModel.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Input/Fake/FakeKeyboardLayout.h"
#include "Support/Eventually.h"

#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Features::Hub;

namespace {

// Keys of the fake keyboard: the virtual codes of 1 to 4 and of A, by the
// X numbers a window's key event carries.
constexpr quint32 nativeOf(int digit) { return 9 + quint32(digit); }
constexpr quint32 nativeA = 38;

struct HubControllerRig {
    Platform::Fake::FakeHotKeyBackend backend;
    Core::HotKeyCenter center{backend};
    Core::ShortcutRegistry registry{center};
    Platform::Fake::FakeFrontmostApplication frontmost;
    Platform::Fake::FakeOwnWindows ownWindows;
    Platform::Fake::FakeKeyboardLayout layout;
    std::optional<Core::GlobalShortcut> stored;
    QStringList opened;
    QStringList performed;
    std::unique_ptr<HubController> controller;

    HubControllerRig()
    {
        for (int digit = 1; digit <= 4; ++digit) {
            layout.nativeKeys[nativeOf(digit)] = 100 + digit;
            layout.characters[100 + digit] = char32_t(U'0' + digit);
        }
        layout.nativeKeys[nativeA] = 0;
        layout.characters[0] = U'a';
        controller = std::make_unique<HubController>(HubController::Collaborators{
            .lists = [this] { return lists(); },
            .frontmost = frontmost,
            .layout = layout,
            .registry = registry,
            .shortcut = [this] { return stored; },
            .perform = [this](const QString& id, const QString&, const std::optional<QString>& handBackTo) {
                performed.append(id + QStringLiteral(" to ") + handBackTo.value_or(QStringLiteral("none")));
            },
            .openSettings = {},
            .ownAppID = QStringLiteral("tessary"),
            .windows = ownWindows,
            .heldKeys = nullptr,
        });
    }

    HubTileLists lists()
    {
        HubTileLists lists;
        for (const char* name : {"alpha", "beta", "gamma", "delta"}) {
            Shell::HubDestination place;
            place.id = QString::fromLatin1(name);
            place.title = place.id;
            place.needsFrontmostApp = place.id == QStringLiteral("delta");
            place.open = [this, id = place.id] { opened.append(id); };
            lists.destinations.insert(place.id, place);
            lists.all.append(HubTile{place.id, place.title, QStringLiteral("square"), {}, std::nullopt, std::nullopt, std::nullopt});
        }
        lists.favourites = lists.all;
        return lists;
    }

    bool press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 native = 0, const QString& text = {})
    {
        const QKeyEvent event(QEvent::KeyPress, key, modifiers, native, 0, 0, text);
        return controller->handle(event);
    }
};

} // namespace

TEST(HubController, DigitsPickWhileNothingIsTypedAndCtrlDigitsAlways)
{
    HubControllerRig hub;
    hub.controller->show();
    ASSERT_TRUE(hub.controller->isShown());
    // A letter passes to the field; then 3 is typed into it, Ctrl+3 opens.
    EXPECT_FALSE(hub.press(Qt::Key_A, Qt::NoModifier, nativeA, QStringLiteral("a")));
    hub.controller->model().setQuery(QStringLiteral("a"));
    EXPECT_FALSE(hub.press(Qt::Key_3, Qt::NoModifier, nativeOf(3), QStringLiteral("3")));
    EXPECT_TRUE(hub.opened.isEmpty());
    EXPECT_TRUE(hub.press(Qt::Key_3, Qt::ControlModifier, nativeOf(3)));
    EXPECT_EQ(hub.opened, QStringList{QStringLiteral("gamma")});
    EXPECT_FALSE(hub.controller->isShown());

    hub.controller->show();
    EXPECT_TRUE(hub.controller->model().query().isEmpty());
    // Shift+2 types; 2 opens; a keypad 1 opens too.
    EXPECT_FALSE(hub.press(Qt::Key_At, Qt::ShiftModifier, nativeOf(2), QStringLiteral("@")));
    EXPECT_TRUE(hub.press(Qt::Key_2, Qt::NoModifier, nativeOf(2), QStringLiteral("2")));
    EXPECT_EQ(hub.opened.last(), QStringLiteral("beta"));
    hub.controller->show();
    EXPECT_TRUE(hub.press(Qt::Key_1, Qt::KeypadModifier, 87, QStringLiteral("1")));
    EXPECT_EQ(hub.opened.last(), QStringLiteral("alpha"));
    // Ctrl with a digit that names no tile is used all the same.
    hub.controller->show();
    hub.layout.nativeKeys[nativeOf(9)] = 109;
    hub.layout.characters[109] = U'9';
    EXPECT_TRUE(hub.press(Qt::Key_9, Qt::ControlModifier, nativeOf(9)));
    EXPECT_TRUE(hub.controller->isShown());
}

TEST(HubController, EscapeClearsThenHidesAndTheOtherKeysMoveSwitchAndOpen)
{
    HubControllerRig hub;
    hub.controller->show();
    HubModel& model = hub.controller->model();
    EXPECT_TRUE(hub.press(Qt::Key_Right));
    EXPECT_EQ(model.selectedIndex(), 1);
    EXPECT_TRUE(hub.press(Qt::Key_Tab));
    EXPECT_EQ(model.scope(), HubModel::Scope::all);
    EXPECT_FALSE(hub.press(Qt::Key_B, Qt::NoModifier, 0, QStringLiteral("b")));

    model.setQuery(QStringLiteral("be"));
    EXPECT_TRUE(hub.press(Qt::Key_Escape));
    EXPECT_TRUE(model.query().isEmpty());
    EXPECT_TRUE(hub.controller->isShown());
    EXPECT_TRUE(hub.press(Qt::Key_Escape));
    EXPECT_FALSE(hub.controller->isShown());
    EXPECT_FALSE(hub.press(Qt::Key_Escape));

    hub.controller->show();
    model.setQuery(QStringLiteral("beta"));
    EXPECT_TRUE(hub.press(Qt::Key_Return));
    EXPECT_EQ(hub.opened, QStringList{QStringLiteral("beta")});
}

TEST(HubController, APlaceOnTheFrontAppWaitsForItToComeBack)
{
    HubControllerRig hub;
    hub.frontmost.bringForward(QStringLiteral("org.editor"), QStringLiteral("Editor"), 77);
    hub.controller->show();
    ASSERT_TRUE(hub.controller->previousApp());
    hub.frontmost.bringForward(QStringLiteral("tessary"), QStringLiteral("Tessary"), 5);
    EXPECT_TRUE(hub.press(Qt::Key_4, Qt::NoModifier, nativeOf(4), QStringLiteral("4")));
    EXPECT_EQ(hub.frontmost.activations, QList<Platform::FrontmostApplication::Window>{77});
    EXPECT_TRUE(hub.opened.isEmpty());
    EXPECT_TRUE(eventually([&] { return hub.opened == QStringList{QStringLiteral("delta")}; }, 2000));
}

TEST(HubController, TheShortcutTogglesTheHubAndNoneStoredRegistersNothing)
{
    HubControllerRig hub;
    hub.controller->registerShortcut();
    EXPECT_FALSE(hub.controller->isShortcutRegistered());
    EXPECT_TRUE(hub.backend.grabbedIds().isEmpty());

    hub.stored = Core::GlobalShortcut{4, Core::GlobalShortcut::controlKey | Core::GlobalShortcut::optionKey
                                              | Core::GlobalShortcut::cmdKey, QStringLiteral("h")};
    hub.controller->registerShortcut();
    ASSERT_TRUE(hub.controller->isShortcutRegistered());
    ASSERT_EQ(hub.backend.grabbedIds().size(), 1);
    const uint32_t id = hub.backend.grabbedIds().first();
    ASSERT_TRUE(hub.backend.press(id));
    EXPECT_TRUE(eventually([&] { return hub.controller->isShown(); }, 1000));
    ASSERT_TRUE(hub.backend.press(id));
    EXPECT_TRUE(eventually([&] { return !hub.controller->isShown(); }, 1000));

    hub.stored.reset();
    hub.controller->registerShortcut();
    EXPECT_FALSE(hub.controller->isShortcutRegistered());
    EXPECT_TRUE(hub.backend.grabbedIds().isEmpty());
}
