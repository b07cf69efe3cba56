#pragma once

#include "Core/Settings/EnumNames.h"

#include <QString>

#include <optional>

namespace Core {

enum class MenuBarMemoryStyle { percent, used, pressure };
enum class MenuBarNetworkStyle { both, down, up };
enum class MenuBarDiskStyle { usedPercent, free };

// How the status-item readouts show memory, network and disk, and which
// accessory's battery they show (none: the one lowest on charge).
struct MenuBarOptions {
    MenuBarMemoryStyle memory = MenuBarMemoryStyle::percent;
    MenuBarNetworkStyle network = MenuBarNetworkStyle::both;
    MenuBarDiskStyle disk = MenuBarDiskStyle::usedPercent;
    std::optional<QString> peripheralID;

    bool operator==(const MenuBarOptions&) const = default;
};

template <> struct EnumNames<MenuBarMemoryStyle> {
    static constexpr std::array names{"percent", "used", "pressure"};
};
template <> struct EnumNames<MenuBarNetworkStyle> {
    static constexpr std::array names{"both", "down", "up"};
};
template <> struct EnumNames<MenuBarDiskStyle> {
    static constexpr std::array names{"usedPercent", "free"};
};

} // namespace Core
