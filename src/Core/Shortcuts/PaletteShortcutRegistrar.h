#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"

#include <QString>

#include <functional>
#include <optional>

namespace Core {

class Defaults;
class ShortcutRegistry;
class SystemShortcuts;

// Registers the command palette's hot key from its setting. When the person
// never chose one, the first candidate that is neither a system shortcut nor
// refused (held by another owner or another program) is registered and
// stored; when all fail nothing is stored, so the next call tries again.
class PaletteShortcutRegistrar {
public:
    static const QString owner;

    // The palette's shortcut as the settings keep it.
    struct Setting {
        std::function<bool()> isUnset; // nothing at all is stored
        // Nothing stored gives Shift+Super+Space; a cleared or unreadable value gives none.
        std::function<std::optional<GlobalShortcut>()> read;
        std::function<void(const GlobalShortcut&)> store;

        // The palette's shortcut in the settings store ("palette.shortcut").
        static Setting in(Defaults& defaults);
    };

    PaletteShortcutRegistrar(ShortcutRegistry& registry, SystemShortcuts& systemShortcuts, Setting setting);

    // Releases the earlier hot key, then registers the palette's; the handler
    // runs on each press.
    std::optional<uint32_t> registerShortcut(const std::function<void()>& handler);

    std::optional<uint32_t> hotKeyID() const { return m_hotKeyID; }
    bool isRegistered() const { return m_hotKeyID.has_value(); }

private:
    std::optional<uint32_t> settleFirstCandidate(const std::function<void()>& handler);
    std::optional<uint32_t> registerStored(const std::function<void()>& handler);

    ShortcutRegistry& m_registry;
    SystemShortcuts& m_systemShortcuts;
    Setting m_setting;
    std::optional<uint32_t> m_hotKeyID;
};

} // namespace Core
