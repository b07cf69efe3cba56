#pragma once

#include <QList>

#include <cstdint>

namespace Platform {

// A key that typed nothing, bound by typing to a character the layout
// lacks: the keysyms it held before, to be put back, and those typing may
// have left on it, so that only a key still holding one of ours is put back.
struct SpareKeyBinding {
    uint8_t keycode = 0;
    QList<uint32_t> held;
    QList<uint32_t> bound;

    bool operator==(const SpareKeyBinding&) const = default;
};

} // namespace Platform
