#pragma once

#include <cstdint>

namespace Platform {

// The modifier bits of a stored global shortcut, in the numbering the
// settings files hold; hot-key backends translate them to the desktop's.
struct HotKeyModifiers {
    static constexpr uint32_t cmdKey = 0x0100;
    static constexpr uint32_t shiftKey = 0x0200;
    static constexpr uint32_t optionKey = 0x0800;
    static constexpr uint32_t controlKey = 0x1000;
};

} // namespace Platform
