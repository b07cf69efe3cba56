#pragma once

#include "Platform/Input/Keyboard/TypingKeymap.h"

#include <QSet>

#include <cstdint>

struct xkb_keymap;

namespace Platform::Linux {

// The X server's modifier and group state, as XKB reports it.
struct XkbStateWords {
    uint8_t baseMods = 0;
    uint8_t latchedMods = 0;
    uint8_t lockedMods = 0;
    int16_t baseGroup = 0;
    int16_t latchedGroup = 0;
    uint8_t lockedGroup = 0;
};

// Reads what each key types now from an XKB keymap: every key of the
// current group tried bare and with Shift, Level 3 and Level 5 held in every
// mix (the fewest modifier keys win), over the locks and the keys already
// held, as a window's own keymap would read them.
class XkbTypingKeymap {
public:
    // `bound`: keys this program bound itself, spare whatever they type now.
    static TypingKeymap read(xkb_keymap* keymap, const XkbStateWords& state, const QSet<uint8_t>& bound);
};

} // namespace Platform::Linux
