#pragma once

#include <cstdint>

// Modifier flags in the device-independent layout that input events,
// recorded key events and the system's stored shortcuts use.
struct ModifierFlags {
    static constexpr uint64_t capsLock = 1ull << 16;
    static constexpr uint64_t shift = 1ull << 17;
    static constexpr uint64_t control = 1ull << 18;
    static constexpr uint64_t option = 1ull << 19;
    static constexpr uint64_t command = 1ull << 20;
    static constexpr uint64_t numericPad = 1ull << 21;
    static constexpr uint64_t help = 1ull << 22;
    static constexpr uint64_t function = 1ull << 23;
};
