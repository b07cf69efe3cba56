#pragma once

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/PaletteShortcutRegistrar.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Core/Shortcuts/SystemShortcuts.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Input/Fake/FakeDesktopKeyBindings.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

// What a palette controller stands on in tests: settings in memory, hot
// keys on the fake backend, and a front application the test brings forward.
struct PaletteDesk {
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Palette::ActionHistoryStore history{defaults};
    Platform::Fake::FakeHotKeyBackend hotKeys;
    Core::HotKeyCenter center{hotKeys};
    Core::ShortcutRegistry registry{center};
    Platform::Fake::FakeDesktopKeyBindings desktopBindings;
    Core::SystemShortcuts systemShortcuts{desktopBindings};
    Core::PaletteShortcutRegistrar paletteShortcut{registry, systemShortcuts,
                                                   Core::PaletteShortcutRegistrar::Setting::in(defaults)};
    Platform::Fake::FakeFrontmostApplication front;
};
