#pragma once

#include <cstdint>
#include <optional>

namespace Platform::Linux {

// Translates between the kernel's key codes (the X server's minus 8) and the
// stored virtual key codes, by key position on the keyboard.
class KeyCodeTable {
public:
    static std::optional<int64_t> virtualKey(int evdevCode);
    static std::optional<int> evdevCode(int64_t virtualKey);
    // Shift, Control, Option, Command, Caps Lock and Fn, left and right: keys
    // whose presses are flag changes rather than key downs.
    static bool isModifier(int64_t virtualKey);
    // The kernel's media key for an auxiliary key number: play/pause, next
    // and previous song.
    static std::optional<int> mediaKey(int64_t auxiliaryKey);
    // The auxiliary key number of a kernel media key without a stored code
    // (brightness, playback, keyboard light); nothing for any other key.
    static std::optional<int64_t> auxiliaryKey(int evdevCode);

    static constexpr int xOffset = 8;
};

} // namespace Platform::Linux
