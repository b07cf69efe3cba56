#pragma once

#include <QHash>
#include <QList>

#include <cstdint>

namespace Platform::Linux {

// The keyboard as typing sees it at one moment: for each keysym, the X key
// that types it and the modifier keys to hold for that, in the current group
// and with the locks and the keys held as they are; and the keys that type
// nothing at all, free to be bound to a keysym the layout lacks.
struct TypingKeymap {
    struct Stroke {
        uint8_t keycode = 0;
        QList<uint8_t> modifiers;

        bool operator==(const Stroke&) const = default;
    };

    QHash<uint32_t, Stroke> strokes;
    // In the order to take them.
    QList<uint8_t> spareKeycodes;
};

} // namespace Platform::Linux
