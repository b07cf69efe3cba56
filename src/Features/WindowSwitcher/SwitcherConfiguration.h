#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/WindowSwitcher/SwitcherTrigger.h"

#include <QList>

#include <optional>

namespace Core {
class Defaults;
}

namespace Features::WindowSwitcher {

// The switcher's settings as last applied, and the chords they give.
struct SwitcherConfiguration {
    bool enabled = false;
    std::optional<Core::GlobalShortcut> shortcut;
    bool commandTab = false;
    bool previews = false;

    static SwitcherConfiguration read(Core::Defaults& defaults);
    // None when off; the shortcut when it has a modifier (a bare key never
    // opens the switcher); Super+Tab added when replacing it, once.
    static QList<SwitcherTrigger> triggers(bool enabled, const std::optional<Core::GlobalShortcut>& shortcut,
                                           bool replacesCommandTab);
    QList<SwitcherTrigger> triggers() const { return triggers(enabled, shortcut, commandTab); }

    bool operator==(const SwitcherConfiguration&) const = default;
};

} // namespace Features::WindowSwitcher
