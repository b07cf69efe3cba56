#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace Platform {
class FrontmostApplication;
class KeyboardLayout;
} // namespace Platform

namespace Features::Clipboard {

// The keystroke the window in front pastes on: Ctrl+V, Ctrl+Shift+V in the
// terminals known to take it, Shift+Insert in xterm (whose default keys paste
// the clipboard on neither) and in any other program its desktop entry calls
// a terminal emulator. Shift+Insert inserts the PRIMARY selection in xterm
// and in most terminals, the clipboard in some: the text goes on both.
struct PasteKeystroke {
    enum class Keys { controlV, controlShiftV, shiftInsert };
    Keys keys = Keys::controlV;

    static PasteKeystroke of(const std::optional<QString>& applicationID, bool isTerminalEmulator);
    static PasteKeystroke forFront(const Platform::FrontmostApplication& frontmost);

    // Whether the text must be offered on the PRIMARY selection as well.
    bool readsPrimary() const { return keys == Keys::shiftInsert; }
    // The key to post: the one typing "v" in the current layout, or Insert.
    int64_t virtualKey(const Platform::KeyboardLayout& layout) const;
    uint64_t flags() const;

    bool operator==(const PasteKeystroke&) const = default;
};

} // namespace Features::Clipboard
