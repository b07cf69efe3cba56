#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Core {

// The seam between the shortcut registry and the system's hot keys.
class HotKeyRegistering {
public:
    virtual ~HotKeyRegistering() = default;

    // Registers a system-wide hot key; its id, or nothing when it cannot be had.
    virtual std::optional<uint32_t> registerShortcut(const GlobalShortcut& shortcut, std::function<void()> handler) = 0;

    // Removes the hot key with this id, suspended or not; unknown ids do nothing.
    virtual void unregister(uint32_t id) = 0;
};

} // namespace Core
