#pragma once

#include "Core/Settings/EnumNames.h"

namespace Core {

// The sections of the drop-down panel, in declaration order; each is stored
// by its case name.
enum class PanelSection {
    volume, displays, system, network, disks, files, battery, clipboard, keyboard, controls,
    timer, devServers, containers, aiUsage, ssh,
};

template <> struct EnumNames<PanelSection> {
    static constexpr std::array names{
        "volume", "displays", "system", "network", "disks", "files", "battery", "clipboard", "keyboard", "controls",
        "timer", "devServers", "containers", "aiUsage", "ssh",
    };
};

} // namespace Core
