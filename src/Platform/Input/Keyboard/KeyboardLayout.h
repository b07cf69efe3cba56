#pragma once

#include <QtGlobal>

#include <cstdint>
#include <optional>

namespace Platform {

// The keyboard layout in use: which key types a symbol. Safe from any thread.
class KeyboardLayout {
public:
    virtual ~KeyboardLayout() = default;
    // The virtual key code (the stored numbering) of the key that types the
    // X keysym without Shift in the current layout; nothing when no key does.
    virtual std::optional<int64_t> virtualKeyTyping(uint32_t keysym) const = 0;
    // What the key with this virtual key code types in the current group
    // with no modifier held; nothing for none and for dead keys.
    virtual std::optional<char32_t> character(int64_t virtualKey) const = 0;
    // The virtual key code of the key a window's key event came from, by the
    // window system's own number for it; nothing for a key it cannot place.
    virtual std::optional<int64_t> virtualKeyOfNative(quint32 nativeScanCode) const = 0;
};

} // namespace Platform
