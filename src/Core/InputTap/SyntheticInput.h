#pragma once

#include <cstdint>

namespace Core {

// Input a consumer asks the tap to produce: a key pressed and released with
// these modifier flags, or one continuous scroll of so many pixels.
struct SyntheticInput {
    enum class Case { keyPress, scrollPixels };

    static SyntheticInput keyPress(uint16_t keyCode, uint64_t flags) { return {Case::keyPress, keyCode, flags, 0, 0}; }
    static SyntheticInput scrollPixels(int32_t dy, int32_t dx) { return {Case::scrollPixels, 0, 0, dy, dx}; }

    Case kind = Case::keyPress;
    uint16_t keyCode = 0;
    uint64_t flags = 0;
    int32_t dy = 0;
    int32_t dx = 0;

    bool operator==(const SyntheticInput&) const = default;
};

} // namespace Core
