#pragma once

#include "Platform/Input/Tap/SystemInputEvent.h"

#include <linux/input.h>

#include <vector>

namespace Platform::Linux {

// Turns the kernel events of one grabbed keyboard or mouse into input-stream
// events, one frame (up to SYN_REPORT) at a time, keeping the modifiers held
// on that device. Keys without a stored code come out as `raw`, to be passed
// on untouched.
class EvdevFrameDecoder {
public:
    struct Decoded {
        SystemInputEvent event;
        // A kernel key with no stored code: re-emit `rawCode` as it came.
        bool raw = false;
        int rawCode = 0;
        int rawValue = 0;
    };

    // Caps Lock reads as F18 while set.
    void setCapsLockAsF18(bool on) { m_capsAsF18 = on; }
    // Feeds one kernel event; a completed frame appends its events to `out`.
    void feed(const input_event& kernel, std::vector<Decoded>& out);
    // The modifier flags held on this device now.
    uint64_t flags() const;
    // Keys held down now, by kernel code, for releasing before letting go.
    const std::vector<int>& heldKeys() const { return m_held; }

private:
    void key(const input_event& kernel, uint64_t timestamp, std::vector<Decoded>& out);
    void button(int code, int value, uint64_t timestamp, std::vector<Decoded>& out);
    void endFrame(uint64_t timestamp, std::vector<Decoded>& out);
    void hold(int code, bool down);

    bool m_capsAsF18 = false;
    std::vector<int> m_held;
    uint32_t m_buttons = 0;
    // A frame's totals, wide: any device may claim to be a mouse and send
    // any 32-bit value, as often as it likes before it ends the frame.
    int64_t m_moveX = 0;
    int64_t m_moveY = 0;
    int64_t m_wheel = 0;
    int64_t m_hwheel = 0;
    int64_t m_wheelHighRes = 0;
    int64_t m_hwheelHighRes = 0;
};

} // namespace Platform::Linux
