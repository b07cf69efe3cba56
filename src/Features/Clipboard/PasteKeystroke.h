#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace Platform {
class FrontmostApplication;
class KeyboardLayout;
} // namespace Platform

namespace Features::Clipboard {

// How the window in front takes a paste: Ctrl+V; Ctrl+Shift+V in the
// terminals known to take it and in any other program whose desktop entry
// calls it a terminal emulator; and in xterm and uxterm, whose default keys
// paste only the PRIMARY selection, no keystroke at all: a text is typed
// there as its keys instead, and the selection is left alone.
struct PasteKeystroke {
    enum class Keys { controlV, controlShiftV, typed };
    Keys keys = Keys::controlV;

    static PasteKeystroke of(const std::optional<QString>& applicationID, bool isTerminalEmulator);
    static PasteKeystroke forFront(const Platform::FrontmostApplication& frontmost);

    bool typesText() const { return keys == Keys::typed; }
    // The key to post: the one typing "v" in the current layout.
    int64_t virtualKey(const Platform::KeyboardLayout& layout) const;
    uint64_t flags() const;

    bool operator==(const PasteKeystroke&) const = default;
};

} // namespace Features::Clipboard
