#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QKeyEvent;

namespace Core {

// A key-down as the shortcut recorder sees it: modifier flags in the
// device-independent layout (ModifierFlags), the key's code in the stored
// numbering and the characters it gives without modifiers other than Shift.
struct ShortcutKeyEvent {
    uint64_t modifierFlags = 0;
    uint32_t keyCode = 0;
    QString charactersIgnoringModifiers;

    // From a desktop key event: Meta (the Super key) counts as Command, Alt as
    // Option. Nothing for keys that have no stored key code.
    static std::optional<ShortcutKeyEvent> fromQt(const QKeyEvent& event);
    // The stored key code of a Qt key (Qt::Key) on the main keyboard.
    static std::optional<uint32_t> keyCodeOf(int qtKey);
};

} // namespace Core
