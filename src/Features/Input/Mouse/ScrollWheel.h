#pragma once

#include "Core/InputTap/InputEvent.h"

namespace Features::Input {

// The scroll-wheel field helpers the scrolling rules share.
namespace ScrollWheel {

// Touchpad and gesture scrolling: continuous, with a phase or momentum.
bool isGesture(const Core::InputEvent& event);
// Both axes reversed: line, fractional and pixel deltas negated.
Core::InputEvent inverted(const Core::InputEvent& event);
// Each axis exactly `lines` lines in its direction (10 pixels a line).
Core::InputEvent linear(const Core::InputEvent& event, int lines);

} // namespace ScrollWheel

} // namespace Features::Input
