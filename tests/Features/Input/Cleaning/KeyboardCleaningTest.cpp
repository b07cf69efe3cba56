#include "Features/Input/Cleaning/KeyboardCleaningService.h"
#include "Features/Input/Cleaning/KeyboardCleaningTexts.h"
#include "Features/Input/Cleaning/KeyboardEventBlocker.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Input/InputSettings.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Input/ModifierFlags.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Features::Input;
using Platform::InputTapLocation;
using Platform::SystemInputEvent;
namespace CleaningEventType = Platform::SystemEventType;

namespace {

constexpr int64_t keyK = 0x28;
constexpr int64_t keyA = 0x00;
constexpr int64_t volumeUp = 0x48;
const Core::GlobalShortcut controlAltK{uint32_t(keyK), Core::GlobalShortcut::controlKey | Core::GlobalShortcut::optionKey,
                                       "k"};

SystemInputEvent keyEvent(uint32_t type, int64_t code, uint64_t flags = 0)
{
    SystemInputEvent event;
    event.type = type;
    event.keyCode = code;
    event.flags = flags;
    return event;
}

class KeyboardCleaningTest : public ::testing::Test {
protected:
    KeyboardCleaningTest()
    {
        service.setSurroundings({
            .showOverlay = [this] { ++overlaysShown; },
            .hideOverlay = [this] { ++overlaysHidden; },
            .offerAccess = [this] { ++offers; },
            .explainAccess = [this] { ++alerts; },
        });
    }

    // What comes out of the stream for one event at the hid location.
    std::optional<SystemInputEvent> press(uint32_t type, int64_t code, uint64_t flags = 0)
    {
        return taps.deliver(InputTapLocation::hid, keyEvent(type, code, flags));
    }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeHotKeyBackend backend;
    Core::HotKeyCenter center{backend};
    Core::ShortcutRegistry registry{center};
    Platform::Fake::FakeInputTapMaker taps;
    bool permitted = true;
    KeyboardEventBlocker blocker{taps, [this] { return permitted; }};
    KeyboardCleaningService service{defaults, registry, blocker};
    int overlaysShown = 0;
    int overlaysHidden = 0;
    int offers = 0;
    int alerts = 0;
};

} // namespace

TEST(KeyboardCleaningTimeout, StoredTimeoutsAreHeldWithinFifteenSecondsAndTenMinutes)
{
    const QList<std::pair<double, int>> cases{{0, 90}, {-5, 90}, {10, 15}, {15, 15}, {30.9, 30}, {90, 90},
                                               {600, 600}, {1000, 600}, {std::nan(""), 90}};
    for (const auto& [stored, seconds] : cases)
        EXPECT_EQ(KeyboardCleaningService::timeoutSeconds(stored), seconds) << stored;
}

TEST(KeyboardCleaningTexts, TimeLeftAndTheWaysOut)
{
    const QList<std::pair<int, QString>> times{{90, "1:30"}, {65, "1:05"}, {600, "10:00"}, {0, "0:00"}, {-3, "0:00"}};
    for (const auto& [seconds, text] : times)
        EXPECT_EQ(KeyboardCleaningTexts::timeRemaining(seconds), text);
    EXPECT_EQ(KeyboardCleaningTexts::exitHint(std::nullopt), "Quitting Tessary always restores the keyboard.");
    EXPECT_EQ(KeyboardCleaningTexts::exitHint(controlAltK),
              "Ctrl+Alt+K also unlocks. Quitting Tessary always restores the keyboard.");
}

TEST_F(KeyboardCleaningTest, NothingStoredLocksForNinetySecondsAndTheLastTickUnlocks)
{
    service.start();
    ASSERT_TRUE(service.isActive());
    EXPECT_TRUE(blocker.isBlocking());
    EXPECT_EQ(service.secondsRemaining(), 90);
    EXPECT_EQ(overlaysShown, 1);
    EXPECT_TRUE(service.countdown().isActive());
    EXPECT_EQ(service.countdown().interval(), 1000);
    service.start();
    EXPECT_EQ(overlaysShown, 1) << "a second start does nothing";
    service.stop();
    service.stop();
    EXPECT_EQ(overlaysHidden, 1);
    EXPECT_FALSE(blocker.isBlocking());

    defaults.rules().write(InputSettings::keyboardCleaningTimeout, 10.0);
    service.start();
    EXPECT_EQ(service.secondsRemaining(), 15);
    for (int tick = 1; tick < 15; ++tick)
        service.tick();
    EXPECT_TRUE(service.isActive()) << "14 ticks in";
    service.tick();
    EXPECT_FALSE(service.isActive()) << "the 15th tick unlocks";
    EXPECT_FALSE(service.countdown().isActive());
    EXPECT_TRUE(taps.taps().empty());
}

TEST_F(KeyboardCleaningTest, KeyPressesAreSwallowedAndCountedAtTheNextTick)
{
    int seenBehind = 0;
    const auto earlier = taps.makeTap(InputTapLocation::hid, false, ~0ull, [&seenBehind](SystemInputEvent&) {
        ++seenBehind;
        return true;
    });
    earlier->setEnabled(true);
    service.start();
    ASSERT_EQ(taps.taps().size(), 2u);
    EXPECT_EQ(taps.taps().back().location, InputTapLocation::hid);
    EXPECT_EQ(taps.taps().back().mask, 0x5C00u);
    EXPECT_FALSE(press(CleaningEventType::keyDown, keyA));
    SystemInputEvent repeat = keyEvent(CleaningEventType::keyDown, keyA);
    repeat.isAutorepeat = true;
    EXPECT_FALSE(taps.deliver(InputTapLocation::hid, repeat));
    EXPECT_FALSE(press(CleaningEventType::keyUp, keyA));
    EXPECT_FALSE(press(CleaningEventType::flagsChanged, 0x38, ModifierFlags::shift));
    EXPECT_FALSE(press(CleaningEventType::keyDown, keyK)) << "no exit shortcut stored: every key down counts";
    EXPECT_EQ(blocker.blockedKeyCount(), 3);
    EXPECT_EQ(seenBehind, 0) << "in front of the taps that were there first";
    EXPECT_EQ(service.blockedKeyCount(), 0) << "published at the tick";
    service.tick();
    EXPECT_EQ(service.blockedKeyCount(), 3);
    service.stop();
    EXPECT_EQ(service.blockedKeyCount(), 3) << "kept until the next start";
    EXPECT_TRUE(press(CleaningEventType::keyDown, keyA)) << "the keyboard is back";
    service.start();
    EXPECT_EQ(service.blockedKeyCount(), 0);
    EXPECT_EQ(blocker.blockedKeyCount(), 0);
}

TEST_F(KeyboardCleaningTest, TheExitShortcutUnlocksWithCapsLockButNotWithAnExtraModifier)
{
    defaults.setShortcut(controlAltK, InputSettings::keyboardCleaningShortcutKey);
    service.start();
    const uint64_t chord = ModifierFlags::control | ModifierFlags::option;
    EXPECT_FALSE(press(CleaningEventType::keyDown, keyK, chord | ModifierFlags::shift));
    QCoreApplication::processEvents();
    EXPECT_TRUE(service.isActive()) << "an extra modifier is counted and swallowed";
    EXPECT_EQ(blocker.blockedKeyCount(), 1);

    EXPECT_FALSE(press(CleaningEventType::keyDown, keyK, chord | ModifierFlags::capsLock | ModifierFlags::numericPad));
    EXPECT_TRUE(service.isActive()) << "stopped only after the tap has returned";
    QCoreApplication::processEvents();
    EXPECT_FALSE(service.isActive());
    EXPECT_EQ(blocker.blockedKeyCount(), 1) << "the exit shortcut is not counted";
}

TEST_F(KeyboardCleaningTest, MediaKeysWorkOnlyWhenAllowedAndAreNeverCounted)
{
    const SystemInputEvent play = keyEvent(CleaningEventType::systemDefined, 16, 0xA00);
    service.start();
    EXPECT_FALSE(taps.deliver(InputTapLocation::hid, play)) << "blocked when nothing is stored";
    EXPECT_FALSE(press(CleaningEventType::keyDown, volumeUp));
    service.stop();

    defaults.rules().write(InputSettings::keyboardCleaningBlocksMediaKeys, false);
    service.start();
    EXPECT_TRUE(taps.deliver(InputTapLocation::hid, play));
    EXPECT_TRUE(press(CleaningEventType::keyDown, volumeUp));
    EXPECT_TRUE(press(CleaningEventType::keyUp, volumeUp));
    EXPECT_FALSE(press(CleaningEventType::keyDown, keyA));
    EXPECT_EQ(blocker.blockedKeyCount(), 1);
}

TEST_F(KeyboardCleaningTest, WithoutDeviceAccessTheFirstRefusalOffersAccessAndLaterOnesExplain)
{
    permitted = false;
    service.start();
    EXPECT_FALSE(service.isActive());
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(defaults.rules().read(InputSettings::hasRequestedAccessibility));
    service.start();
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(overlaysShown, 0);

    // Access, but the pipeline refuses the tap: the same path.
    permitted = true;
    taps.setRefusing(true);
    service.start();
    EXPECT_FALSE(service.isActive());
    EXPECT_EQ(alerts, 2);
    EXPECT_FALSE(service.countdown().isActive());
    taps.setRefusing(false);
    service.start();
    EXPECT_TRUE(service.isActive()) << "a start after a refused one begins from scratch";
    EXPECT_EQ(service.secondsRemaining(), 90);
}

TEST_F(KeyboardCleaningTest, TheShortcutTogglesAndARemovedOneUnbinds)
{
    service.registerShortcut();
    EXPECT_TRUE(backend.grabbedIds().isEmpty());
    defaults.setShortcut(controlAltK, InputSettings::keyboardCleaningShortcutKey);
    service.registerShortcut();
    ASSERT_EQ(backend.grabbedIds().size(), 1);
    ASSERT_TRUE(backend.press(backend.grabbedIds().first()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(service.isActive());
    service.toggle();
    EXPECT_FALSE(service.isActive());
    defaults.setShortcut(std::nullopt, InputSettings::keyboardCleaningShortcutKey);
    service.registerShortcut();
    EXPECT_TRUE(backend.grabbedIds().isEmpty());
}

TEST_F(KeyboardCleaningTest, TheSystemSwitchingTheTapOffSwitchesItOnAgain)
{
    service.start();
    taps.disable(InputTapLocation::hid);
    EXPECT_FALSE(taps.taps().front().enabled);
    QCoreApplication::processEvents();
    EXPECT_TRUE(taps.taps().front().enabled);
    EXPECT_FALSE(press(CleaningEventType::keyDown, keyA));
}
