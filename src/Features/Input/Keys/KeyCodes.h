#pragma once

#include "Platform/Input/ModifierFlags.h"

#include <cstdint>

namespace Features::Input {

// The stored key codes and the flag bits beyond ModifierFlags the input rules compare against.
namespace KeyCodes {

inline constexpr int64_t q = 12;
inline constexpr int64_t w = 13;
inline constexpr int64_t escape = 53;
inline constexpr int64_t rightCommand = 54;
inline constexpr int64_t rightOption = 61;
inline constexpr int64_t f18 = 79;
inline constexpr int64_t leftArrow = 123;
inline constexpr int64_t rightArrow = 124;

// Shift, Control, Option and Command: the bits chords are compared by.
inline constexpr uint64_t chordMask = 0x1E0000;
// Device-dependent bits of the right-hand modifiers while down.
inline constexpr uint64_t rightCommandBit = 0x10;
inline constexpr uint64_t rightOptionBit = 0x40;

} // namespace KeyCodes

} // namespace Features::Input
