#include "Features/Windows/WindowService.h"

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Windows/WindowsSettings.h"
#include "Platform/Desktop/Fake/FakeWindowSystem.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Features::Windows;

namespace {

constexpr quint64 front = 0x100;

class WindowServiceTest : public ::testing::Test {
protected:
    WindowServiceTest()
    {
        windows.screenAreas = {{{0, 0, 1000, 800}, {0, 0, 1000, 800}}};
        windows.owners = {{front, 10}};
        windows.frames = {{front, {100, 100, 400, 300}}};
        windows.focused = front;
    }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeHotKeyBackend backend;
    Core::HotKeyCenter center{backend};
    Core::ShortcutRegistry registry{center};
    Platform::Fake::FakeWindowSystem windows;
    WindowService service{defaults, registry, windows};
};

TEST_F(WindowServiceTest, SuggestedShortcutsBindHalvesCentreAndFillAndPressingMoves)
{
    EXPECT_FALSE(service.hasAnyShortcut());
    service.applySuggestedShortcuts();
    EXPECT_TRUE(service.hasAnyShortcut());
    EXPECT_EQ(defaults.shortcutMap(WindowsSettings::positionShortcutsKey).keys(),
              (QStringList{"bottomHalf", "centre", "leftHalf", "rightHalf", "topHalf"}));
    const auto left = registry.record(WindowService::positionOwnerPrefix + "leftHalf");
    ASSERT_TRUE(left && left->hotKeyID);
    ASSERT_TRUE(registry.record(WindowService::maximiseOwner));
    EXPECT_TRUE(service.refusedShortcuts().isEmpty());

    ASSERT_TRUE(backend.press(*left->hotKeyID));
    QCoreApplication::processEvents();
    EXPECT_EQ(windows.frames.value(front), QRect(0, 0, 500, 800));
    EXPECT_FALSE(service.lastError());

    service.clearShortcuts();
    EXPECT_FALSE(service.hasAnyShortcut());
    EXPECT_TRUE(backend.grabbedIds().isEmpty());
}

TEST_F(WindowServiceTest, ARefusedShortcutIsNamedAndTheRestStillBind)
{
    const Core::GlobalShortcut same{0, Core::GlobalShortcut::optionKey | Core::GlobalShortcut::cmdKey, "a"};
    defaults.setShortcutMap({{"rightHalf", same}, {"leftHalf", same}, {"middle", same}},
                            WindowsSettings::positionShortcutsKey);
    defaults.setShortcutMap({{"next", {1, Core::GlobalShortcut::cmdKey, "s"}}}, WindowsSettings::displayShortcutsKey);
    service.registerShortcuts();
    // The positions' own order decides which of the two is refused.
    ASSERT_EQ(service.refusedShortcuts().size(), 1);
    EXPECT_TRUE(service.refusedShortcuts().first().startsWith("Right half ("));
    EXPECT_TRUE(registry.record(WindowService::displayOwnerPrefix + "next"));
    EXPECT_FALSE(registry.record(WindowService::positionOwnerPrefix + "middle"));
}

TEST_F(WindowServiceTest, FailuresBecomeOneSentence)
{
    windows.focused.reset();
    service.move(WindowPosition::leftHalf);
    EXPECT_EQ(service.lastError(), "Nothing is in front to move.");
    service.maximise();
    EXPECT_EQ(service.lastError(), "Nothing is in front to resize.");
    service.moveToDisplay(1);
    EXPECT_EQ(service.lastError(), "There is only one display.");
    windows.focused = front;
    windows.refusing = {front};
    service.maximise();
    EXPECT_EQ(service.lastError(), "That window will not be resized.");
    service.move(WindowPosition::leftHalf);
    EXPECT_EQ(service.lastError(), "That window will not be moved.");
    windows.refusing.clear();
    service.restoreLast();
    EXPECT_FALSE(service.lastError());
}

} // namespace
