#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/PaletteShortcutRegistrar.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Core/Shortcuts/SystemShortcuts.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Input/Fake/FakeDesktopKeyBindings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using Platform::Fake::FakeBackends;

namespace {

const auto& candidates = Core::GlobalShortcut::commandPaletteCandidates();
const Core::GlobalShortcut storedPaletteShortcut{40, Core::GlobalShortcut::cmdKey, QStringLiteral("k")};

// "palette.shortcut": nothing stored, a cleared value, or a shortcut.
struct StoredShortcut {
    bool isSet = false;
    std::optional<Core::GlobalShortcut> value;

    Core::PaletteShortcutRegistrar::Setting seam()
    {
        return {[this] { return !isSet; }, [this] { return isSet ? value : candidates[0]; },
                [this](const Core::GlobalShortcut& shortcut) {
                    isSet = true;
                    value = shortcut;
                }};
    }
};

struct Desktop {
    Platform::Fake::FakeHotKeyBackend backend;
    Core::HotKeyCenter center{backend};
    Core::ShortcutRegistry registry{center};
    Platform::Fake::FakeDesktopKeyBindings bindings;
    Core::SystemShortcuts systemShortcuts{bindings};
    StoredShortcut stored;
    Core::PaletteShortcutRegistrar palette{registry, systemShortcuts, stored.seam()};
    int toggles = 0;

    std::optional<uint32_t> registerPalette() { return palette.registerShortcut([this] { ++toggles; }); }
    // The desktop binds Shift+Super+Space itself.
    void systemUsesShiftSuperSpace() { bindings.bound = {QStringLiteral("<Shift><Super>space")}; }
};

class PaletteShortcutRegistrarTest : public testing::Test {
protected:
    void SetUp() override { log().clear(); }
    static Platform::Fake::FakeLogSink& log() { return FakeBackends::installed().fakeLogSink(); }
};

} // namespace

TEST_F(PaletteShortcutRegistrarTest, SettlesTheFirstCandidateNobodyUses)
{
    struct Case {
        const char* name;
        std::function<void(Desktop&)> arrange;
        Core::GlobalShortcut settled;
    } cases[] = {
        {"all free", [](Desktop&) {}, candidates[0]},
        {"a system shortcut is passed over", [](Desktop& d) { d.systemUsesShiftSuperSpace(); },
         candidates[1]},
        {"refused by the desktop or held by another owner",
         [](Desktop& d) {
             d.backend.holdElsewhere(49, candidates[0].carbonModifiers);
             d.registry.registerShortcut(candidates[1], QStringLiteral("hubShortcut"), [] {});
         },
         candidates[2]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        Desktop desktop;
        c.arrange(desktop);
        const auto id = desktop.registerPalette();
        ASSERT_TRUE(id);
        EXPECT_EQ(desktop.stored.value, c.settled);
        EXPECT_EQ(desktop.registry.record(Core::PaletteShortcutRegistrar::owner)->shortcut, c.settled);
        EXPECT_EQ(log().messages().last(), QStringLiteral("Palette shortcut settled: ") + c.settled.displayString());

        desktop.backend.press(*id);
        QCoreApplication::processEvents();
        EXPECT_EQ(desktop.toggles, 1);
    }
}

TEST_F(PaletteShortcutRegistrarTest, WhenEveryCandidateFailsNothingIsStoredAndTheNextCallTriesAgain)
{
    Desktop desktop;
    desktop.systemUsesShiftSuperSpace();
    for (const Core::GlobalShortcut& candidate : candidates)
        desktop.backend.holdElsewhere(candidate.keyCode, candidate.carbonModifiers);

    EXPECT_FALSE(desktop.registerPalette());
    EXPECT_FALSE(desktop.stored.isSet);
    EXPECT_FALSE(desktop.palette.isRegistered());
    EXPECT_EQ(log().messages().last(), QStringLiteral("Shift+Super+Space is taken; the palette has no shortcut"));
    EXPECT_EQ(desktop.registry.record(Core::PaletteShortcutRegistrar::owner)->status, Core::ShortcutRegistry::Status::taken());

    desktop.backend.stopHoldingElsewhere(49, candidates[2].carbonModifiers);
    EXPECT_TRUE(desktop.registerPalette());
    EXPECT_EQ(desktop.stored.value, candidates[2]);
}

TEST_F(PaletteShortcutRegistrarTest, AStoredChoiceIsRegisteredAsItIs)
{
    Desktop desktop;
    desktop.stored = {true, storedPaletteShortcut};
    const auto first = desktop.registerPalette();
    ASSERT_TRUE(first);
    EXPECT_TRUE(desktop.backend.isGrabbed(storedPaletteShortcut.keyCode, storedPaletteShortcut.carbonModifiers));
    EXPECT_FALSE(desktop.backend.isGrabbed(49, candidates[0].carbonModifiers));
    EXPECT_EQ(log().messages(), QStringList{QStringLiteral("Palette shortcut registered: Super+K")});

    // The person clears the shortcut: the earlier hot key goes, nothing is logged.
    log().clear();
    desktop.stored = {true, std::nullopt};
    EXPECT_FALSE(desktop.registerPalette());
    EXPECT_FALSE(desktop.palette.isRegistered());
    EXPECT_TRUE(desktop.backend.grabbedIds().isEmpty());
    EXPECT_TRUE(log().messages().isEmpty());
}

TEST(PaletteShortcutSetting, TheSettledCandidateIsKeptInTheSettings)
{
    Platform::Fake::FakeHotKeyBackend backend;
    Core::HotKeyCenter center{backend};
    Core::ShortcutRegistry registry{center};
    Platform::Fake::FakeDesktopKeyBindings bindings;
    Core::SystemShortcuts systemShortcuts{bindings};
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    backend.holdElsewhere(candidates[0].keyCode, candidates[0].carbonModifiers);

    Core::PaletteShortcutRegistrar palette{registry, systemShortcuts, Core::PaletteShortcutRegistrar::Setting::in(defaults)};
    ASSERT_TRUE(palette.registerShortcut([] {}));
    EXPECT_FALSE(defaults.commandPaletteShortcutIsUnset());
    EXPECT_EQ(defaults.commandPaletteShortcut(), candidates[1]);
}
