#include "Shell/Settings/ShortcutSetting.h"

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Input/HotKeys/HotKeyModifiers.h"
#include "Platform/Input/HotKeys/X11HotKeyBackend.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Support/VirtualDisplay.h"
#include "Support/XTestKeyboard.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

using Platform::HotKeyModifiers;
using Shell::ShortcutSetting;

namespace {

const Core::GlobalShortcut recordedSuperK{40, HotKeyModifiers::cmdKey, QStringLiteral("k")};
const Core::GlobalShortcut recordedControlAltK{40, HotKeyModifiers::controlKey | HotKeyModifiers::optionKey, QStringLiteral("k")};
const Core::GlobalShortcut builtInPaletteShortcut{49, HotKeyModifiers::shiftKey | HotKeyModifiers::cmdKey, QStringLiteral(" ")};

// The settings, a registry over the given backend and one owner that binds
// what is stored under its key, as a feature's ShortcutOwner does.
struct OwnedShortcuts {
    explicit OwnedShortcuts(Platform::HotKeyBackend& backend)
        : center(backend)
        , registry(center)
    {
    }

    void own(const QString& owner, const QString& key)
    {
        contributions.add(Shell::Contributions::ShortcutOwner{owner, [this, owner, key] {
            ++registrations;
            registry.release(owner);
            if (const auto shortcut = defaults.shortcut(key))
                registry.registerShortcut(*shortcut, owner, [] {});
        }});
    }

    ShortcutSetting setting(const QString& key, const QString& owner)
    {
        return ShortcutSetting(defaults, contributions, registry, key, owner);
    }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Core::HotKeyCenter center;
    Core::ShortcutRegistry registry;
    Shell::Contributions contributions;
    int registrations = 0;
};

} // namespace

TEST(ShortcutSetting, SavesClearsAndReadsBackEachKeyByItsRule)
{
    Platform::Fake::FakeHotKeyBackend backend;
    OwnedShortcuts owning(backend);
    owning.own(QStringLiteral("shelfShortcut"), QStringLiteral("shelf.shortcut"));

    // A fresh palette shortcut is the built-in one; cleared, the key keeps
    // an empty value and a new setting reads none.
    ShortcutSetting palette = owning.setting(QStringLiteral("palette.shortcut"), QStringLiteral("paletteShortcut"));
    EXPECT_EQ(palette.value(), builtInPaletteShortcut);
    palette.set(std::nullopt);
    EXPECT_EQ(owning.store.data(QStringLiteral("palette.shortcut")), QByteArray(""));
    EXPECT_EQ(owning.setting(QStringLiteral("palette.shortcut"), QStringLiteral("paletteShortcut")).value(), std::nullopt);

    // Any other cleared key is removed; every set registers again, an
    // unchanged value too.
    ShortcutSetting shelf = owning.setting(QStringLiteral("shelf.shortcut"), QStringLiteral("shelfShortcut"));
    EXPECT_EQ(shelf.value(), std::nullopt);
    shelf.set(recordedSuperK);
    shelf.set(recordedSuperK);
    EXPECT_EQ(owning.registrations, 2);
    EXPECT_EQ(owning.setting(QStringLiteral("shelf.shortcut"), QStringLiteral("shelfShortcut")).value(), recordedSuperK);
    EXPECT_FALSE(shelf.isTaken());
    shelf.set(std::nullopt);
    EXPECT_FALSE(owning.store.object(QStringLiteral("shelf.shortcut")));
    EXPECT_FALSE(shelf.isTaken());

    // Rewritten elsewhere, then read again.
    owning.defaults.setShortcut(recordedControlAltK, QStringLiteral("shelf.shortcut"));
    EXPECT_EQ(shelf.value(), std::nullopt);
    shelf.reload();
    EXPECT_EQ(shelf.value(), recordedControlAltK);
}

TEST(ShortcutSetting, AMapEntryEditsOnlyItselfFromTheStoredMap)
{
    Platform::Fake::FakeHotKeyBackend backend;
    OwnedShortcuts owning(backend);
    const QString key = QStringLiteral("windows.positionShortcuts");
    int registered = 0;
    owning.contributions.add(
        Shell::Contributions::ShortcutOwner{QStringLiteral("windowPositionShortcuts"), [&registered] { ++registered; }});
    ShortcutSetting left = ShortcutSetting::mapEntry(owning.defaults, owning.contributions, owning.registry, key,
                                                     QStringLiteral("leftHalf"), QStringLiteral("windowPositionShortcuts.leftHalf"));
    ShortcutSetting right = ShortcutSetting::mapEntry(owning.defaults, owning.contributions, owning.registry, key,
                                                      QStringLiteral("rightHalf"), QStringLiteral("windowPositionShortcuts.rightHalf"));
    left.set(recordedSuperK);
    right.set(recordedControlAltK);
    EXPECT_EQ(owning.defaults.shortcutMap(key).keys(), (QStringList{"leftHalf", "rightHalf"}));
    EXPECT_EQ(registered, 2);
    left.set(std::nullopt);
    EXPECT_EQ(owning.defaults.shortcutMap(key).keys(), QStringList{"rightHalf"});
    right.set(std::nullopt);
    EXPECT_FALSE(owning.store.object(key));
}

TEST(ShortcutSetting, AShortcutAnotherProgramGrabbedIsTakenAndAFreeOneIsNot)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    XTestKeyboard other(display.name());
    ASSERT_EQ(other.grab(XK_k, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1), 0);

    Platform::Linux::X11HotKeyBackend backend(display.name());
    OwnedShortcuts owning(backend);
    owning.own(QStringLiteral("scratchpadShortcut"), QStringLiteral("scratchpad.shortcut"));
    ShortcutSetting scratchpad = owning.setting(QStringLiteral("scratchpad.shortcut"), QStringLiteral("scratchpadShortcut"));

    scratchpad.set(recordedControlAltK);
    EXPECT_TRUE(scratchpad.isTaken());
    // Still saved: it may be free another time.
    EXPECT_EQ(owning.defaults.shortcut(QStringLiteral("scratchpad.shortcut")), recordedControlAltK);

    scratchpad.set(recordedSuperK);
    EXPECT_FALSE(scratchpad.isTaken());
    EXPECT_EQ(other.grab(XK_k, XCB_MOD_MASK_4), XCB_ACCESS);
}
