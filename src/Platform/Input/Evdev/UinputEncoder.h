#pragma once

#include "Platform/Input/Tap/SystemInputEvent.h"

#include <linux/input.h>

#include <vector>

namespace Platform::Linux {

// Writes input-stream events as the kernel events of the virtual keyboard
// and pointer. Modifiers an event carries beyond those held on the device
// are pressed around it, and those held but cleared are let go around it.
namespace UinputEncoder {

// Appends the kernel events of `event`, ending with SYN_REPORT; nothing for
// an event type the devices do not make.
void encode(const SystemInputEvent& event, uint64_t heldFlags, std::vector<input_event>& out);
// One key pressed and released with exactly `flags`.
void keyPress(int64_t virtualKey, uint64_t flags, uint64_t heldFlags, std::vector<input_event>& out);
// A continuous scroll of pixels, vertical up and horizontal left positive.
void scrollPixels(int32_t dy, int32_t dx, std::vector<input_event>& out);

} // namespace UinputEncoder

} // namespace Platform::Linux
